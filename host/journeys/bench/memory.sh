#!/usr/bin/env bash
# Measures the memory of a running device, on the release build (./run or ./bench builds it):
#
#     host/journeys/bench/memory.sh [BOOK [OPENINGS]]
#
# With the launcher, the desktop and the reader with BOOK open (the user guide in PDF by default), it
# prints the proportional set size of each of the device's processes and their sum. It then opens and
# closes the book OPENINGS times (200 by default) from the reader's list, takes the sum with the book
# open at every opening, and prints the reader's and the desktop's proportional set size and heap at the
# 20th opening and at the last; neither heap may grow. It ends with the highest sum, which must stay
# under 64 MB, and the opening where it was taken, and fails when either limit is broken.
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/../../.."
book=$(realpath "${1:-build/image/NandFlash/Books/User guide.pdf}")
openings=${2:-200}
early=20
limit_kb=$((64 * 1024))
home=$(mktemp -d)
qvsim() { build/bin/qvsim --home "$home" "$@"; }
finish() { qvsim stop > /dev/null 2>&1 || true; rm -rf "$home"; }
trap finish EXIT
unset DISPLAY WAYLAND_DISPLAY QV_HOME
export SDL_AUDIODRIVER=dummy

# Fields of /proc/PID/smaps_rollup, in kB.
field() { awk -v name="$2:" '$1 == name { print $2 }' "/proc/$1/smaps_rollup"; }
heap() { awk '/\[heap\]/ { heap = 1; next } heap && $1 == "Pss:" { print $2; exit }' "/proc/$1/smaps"; }
pid_of() { qvsim windows | awk -F'\t' -v program="$1" '$2 == program { print $1; exit }'; }
in_front() { qvsim windows | awk -F'\t' '$3 == "shown" { print $4; exit }'; }
wait_front() { until [[ $(in_front) == "$1" ]]; do qvsim wait idle > /dev/null; done; qvsim wait idle > /dev/null; }
key() { qvsim key "$1" && qvsim wait idle > /dev/null; }
declare -A first_heap
failed=0
report() {
    local pid size
    for program in QV_EBook.exe QV_Main.exe; do
        pid=$(pid_of $program)
        size=$(heap "$pid")
        printf '%-22s %-14s Pss %7d kB   heap Pss %7d kB\n' "$1" "$program" "$(field "$pid" Pss)" "$size"
        first_heap[$program]=${first_heap[$program]:-$size}
        if ((size > first_heap[$program])); then
            echo "the heap of $program grew" >&2
            failed=1
        fi
    done
}

qvsim start --headless > /dev/null
qvsim wait window CQV_DsktpDlg > /dev/null
rm -f "$home/NandFlash/Books/"*
cp "$book" "$home/NandFlash/Books/"
qvsim wait idle > /dev/null
qvsim tap 400 140 > /dev/null # the books
wait_front CQV_EBookListDlg
key ok
until [[ $(in_front) != CQV_EBookListDlg ]]; do qvsim wait idle > /dev/null; done
reading=$(in_front)

# The proportional set size of each of the device's processes, with its name, one a line.
process_pss() {
    local pid
    for pid in $(qvsim windows | cut -f1 | sort -u); do
        printf '%-14s %7d\n' "$(tr '\0' ' ' < "/proc/$pid/cmdline" | xargs basename)" "$(field "$pid" Pss)"
    done
}
device_pss() { process_pss | awk '{ sum += $NF } END { print sum }'; }
megabytes() { echo "$1 / 1024" | bc -l; }

process_pss | awk '{ printf "%s kB\n", $0 }'
total=$(device_pss)
printf '%-14s %7d kB (%.1f MB)\n' total "$total" "$(megabytes "$total")"
peak=$total
peak_at=0

key exit
wait_front CQV_EBookListDlg
for ((opening = 1; opening <= openings; ++opening)); do
    key ok
    wait_front "$reading"
    if ((opening == early || opening == openings)); then
        report "at opening $opening"
    fi
    total=$(device_pss)
    if ((total > peak)); then
        peak=$total
        peak_at=$opening
    fi
    key exit
    wait_front CQV_EBookListDlg
done
printf '%-14s %7d kB (%.1f MB of 64), at opening %d\n' peak "$peak" "$(megabytes "$peak")" "$peak_at"
if ((peak > limit_kb)); then
    echo "over 64 MB" >&2
    failed=1
fi
exit $failed
