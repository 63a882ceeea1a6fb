# Shared by the scripts that photograph the device: a device of its own, in a fresh home, with a fixed clock.
# The caller has sourced scripts/common.sh and built the image and qvsim.

unset DISPLAY WAYLAND_DISPLAY QV_HOME QV_DEVICE
export SDL_AUDIODRIVER=dummy
home=$(mktemp -d)
clock="2027-02-08 09:30:00"
# The games deal alike on every walk, so that their steps can be written against the deal.
export QV_RANDOM_SEED=${QV_RANDOM_SEED:-1}
sim() { build/bin/qvsim --home "$home" "$@"; }
trap 'sim stop 2>/dev/null || true; rm -rf "$home"' EXIT

# Switches the device on in a skin (0 dark, 1 light) and a language (0 English, 1 Chinese).
switch_on() {
    sim start --headless --set "clock=$clock" "${@:3}"
    sim wait window CQV_DsktpDlg >/dev/null
    if [[ $(sed -n 's/^UI_ID=//p;s/^LANGUAGE_ID=//p' "$home/HideNand/Sys/Set/PublicSet.ini" | tr -d '\r' | paste -sd,) != "$1,$2" ]]; then
        sim stop
        sed -i "s/^UI_ID=.*/UI_ID=$1\r/;s/^LANGUAGE_ID=.*/LANGUAGE_ID=$2\r/" "$home/HideNand/Sys/Set/PublicSet.ini"
        sim start --headless --set "clock=$clock" "${@:3}"
        sim wait window CQV_DsktpDlg >/dev/null
    fi
    sim wait idle
}
