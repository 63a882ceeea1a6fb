"""Compares the calendar's tables with the sun and moon as PyEphem computes them (python3-ephem).

    python3 check_tables.py ../lunar_tables.h [--near]

The sky's calendar is built by the calendar's own rules and compared with the tables month by month and
term by term:
- a month begins on the day that holds the new moon, in Beijing mean solar time before 1929 and in China
  Standard Time (UTC+8) from then on;
- the month that holds the winter solstice is the 11th; when 13 months lie between two such months, the
  first of them that holds no principal term (a multiple of 30 degrees of the sun's longitude) is a leap
  month and carries the number of the month before it;
- the 1st month begins the lunar year;
- a solar term falls on the day, in UTC+8, on which the sun's longitude reaches a multiple of 15 degrees.

Prints every difference, and for each year that differs the values that the tables should hold, and
exits with 1 when there was one. --near also lists the moments within half an hour of midnight.
"""

import datetime
import math
import re
import sys

import ephem

FIRST_YEAR, LAST_YEAR = 1901, 2050
YEARS = LAST_YEAR - FIRST_YEAR + 1
CHINA = datetime.timedelta(hours=8)
# Beijing lies at 116 degrees 24 minutes east: 4 minutes of time to a degree.
BEIJING_MEAN = datetime.timedelta(minutes=4 * (116 + 24 / 60))
STANDARD_TIME_FROM = datetime.datetime(1929, 1, 1)
NEAR_MIDNIGHT = datetime.timedelta(minutes=30)
DAY = datetime.timedelta(days=1)


def read_table(source, name):
    start = source.index(name + "[")
    body = re.sub(r"//.*", "", source[source.index("{", start) + 1:source.index("};", start)])
    return [int(value, 0) for value in re.findall(r"0x[0-9A-Fa-f]+|\b\d+\b", body)]


def utc(moment):
    return ephem.Date(moment).datetime()


def calendar_time(moment):
    """The clock by which a month's first day is told."""
    china = utc(moment) + CHINA
    return china if china >= STANDARD_TIME_FROM else utc(moment) + BEIJING_MEAN


def china_time(moment):
    return utc(moment) + CHINA


def near_midnight(time):
    since = time - datetime.datetime.combine(time.date(), datetime.time())
    return min(since, DAY - since) < NEAR_MIDNIGHT


def sun_longitude(moment):
    sun = ephem.Sun(moment)
    return float(ephem.Ecliptic(ephem.Equatorial(sun.ra, sun.dec, epoch=moment), epoch=moment).lon)


def reaches(degrees, guess):
    """The moment near the guess at which the sun's apparent longitude reaches these degrees."""
    target = math.radians(degrees % 360)
    moment = ephem.Date(guess)
    for _ in range(50):
        off = (sun_longitude(moment) - target + math.pi) % (2 * math.pi) - math.pi
        step = -off / (2 * math.pi) * 365.2422
        moment = ephem.Date(moment + step)
        if abs(step) < 1e-7:
            break
    return moment


def term_moment(year, month, second):
    """The first or second term of a Gregorian month; January's first is at 285 degrees."""
    return reaches(285 + 30 * (month - 1) + 15 * second, datetime.datetime(year, month, 6 + 15 * second))


def new_moons(start, end):
    moments = []
    moment = ephem.Date(start)
    while True:
        moment = ephem.next_new_moon(moment)
        if utc(moment) > end:
            return moments
        moments.append(moment)
        moment = ephem.Date(moment + 1)


def sky_months():
    """(lunar year, number, leap, first day) of every month from the 11th month of lunar 1900 to the 1st of 2051."""
    moons = new_moons(datetime.datetime(1900, 11, 1), datetime.datetime(2051, 3, 31))
    starts = [calendar_time(moment).date() for moment in moons]

    def month_holding(day):
        return max(index for index, start in enumerate(starts) if start <= day)

    # Principal terms, from the winter solstice of 1900 to that of 2050, by the months' clock.
    principal_days = set()
    solstice_months = []
    for year in range(1900, LAST_YEAR + 1):
        for month in range(1, 13):
            if year == 1900 and month < 12:
                continue
            day = calendar_time(term_moment(year, month, 1)).date()
            principal_days.add(month_holding(day))
            if month == 12:
                solstice_months.append(month_holding(day))

    months = []
    for first, last in zip(solstice_months, solstice_months[1:]):
        leap = None
        if last - first == 13:
            leap = next(index for index in range(first + 1, last) if index not in principal_days)
        number = 11
        for index in range(first, last):
            if index == leap:
                months.append([None, number, True, starts[index]])
                continue
            if index != first:
                number = number % 12 + 1
            months.append([None, number, False, starts[index]])
    months.append([None, 11, False, starts[solstice_months[-1]]])
    months.append([None, 12, False, starts[solstice_months[-1] + 1]])
    months.append([None, 1, False, starts[solstice_months[-1] + 2]])
    # A month's year is that of the 1st month before it.
    year = FIRST_YEAR - 1
    for month in months:
        if month[1] == 1 and not month[2]:
            year = month[3].year
        month[0] = year
    return [tuple(month) for month in months], moons


def table_months(long_months, leap_months):
    months = []
    day = datetime.date(1901, 2, 19)
    for index in range(YEARS):
        leap = leap_months[index]
        numbers = [(number, False) for number in range(1, 13)]
        if leap:
            numbers.insert(leap, (leap, True))
        for place, (number, is_leap) in enumerate(numbers):
            months.append((FIRST_YEAR + index, number, is_leap, day))
            day += datetime.timedelta(days=30 if long_months[index] >> (15 - place) & 1 else 29)
    months.append((LAST_YEAR + 1, 1, False, day))
    return months


def packed_year(months, year):
    """The two table entries of a lunar year, from its months and the first day of the next year."""
    own = [month for month in months if month[0] == year]
    following = next(month for month in months if month[0] == year + 1)
    bits = 0
    leap = 0
    for place, (month, after) in enumerate(zip(own, own[1:] + [following])):
        if (after[3] - month[3]).days == 30:
            bits |= 1 << (15 - place)
        if month[2]:
            leap = month[1]
    return bits, leap


def main(path, show_near):
    source = open(path).read()
    long_months = read_table(source, "kLongMonths")
    leap_months = read_table(source, "kLeapMonths")
    terms = read_table(source, "kSolarTerms")
    assert (len(long_months), len(leap_months), len(terms)) == (YEARS, YEARS, YEARS * 12)
    differences = 0

    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        packed = terms[(year - FIRST_YEAR) * 12:(year - FIRST_YEAR + 1) * 12]
        sky = []
        for month in range(1, 13):
            days = (15 - (packed[month - 1] >> 4), 15 + (packed[month - 1] & 15))
            moments = [china_time(term_moment(year, month, second)) for second in (0, 1)]
            sky.append(((15 - moments[0].day) << 4) | (moments[1].day - 15))
            for second, (day, moment) in enumerate(zip(days, moments)):
                if moment.date() != datetime.date(year, month, day):
                    differences += 1
                    print(f"term {year}-{month:02} #{second + 1}: table day {day}, sky {moment:%Y-%m-%d %H:%M:%S}")
                elif show_near and near_midnight(moment):
                    print(f"term {year}-{month:02} #{second + 1}: near midnight at {moment:%Y-%m-%d %H:%M:%S}")
        if sky != packed:
            print(f"  kSolarTerms {year}: {{{', '.join(f'0x{value:02X}' for value in sky)}}}")

    sky, moons = sky_months()
    if show_near:
        for moment in moons:
            if near_midnight(calendar_time(moment)):
                print(f"new moon near midnight at {calendar_time(moment):%Y-%m-%d %H:%M:%S}")
    # Lunar 1900 ends in the tables' first days, which the code counts back from lunar 1901.
    ends_of_1900 = [(1900, 11, False, datetime.date(1900, 12, 22)), (1900, 12, False, datetime.date(1901, 1, 20))]
    table = ends_of_1900 + table_months(long_months, leap_months)
    sky = sky[next(index for index, month in enumerate(sky) if month[:2] == (1900, 11)):]
    sky = sky[:len(table)]
    for ours, theirs in zip(table, sky):
        if ours != theirs:
            differences += 1
            print(f"month {ours[0]}-{ours[1]}{' leap' if ours[2] else ''} from {ours[3]} in the table; "
                  f"month {theirs[0]}-{theirs[1]}{' leap' if theirs[2] else ''} from {theirs[3]} in the sky")
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        bits, leap = packed_year(sky, year)
        if (bits, leap) != (long_months[year - FIRST_YEAR], leap_months[year - FIRST_YEAR]):
            print(f"  {year}: kLongMonths 0x{bits:04X} (was 0x{long_months[year - FIRST_YEAR]:04X}), "
                  f"kLeapMonths {leap} (was {leap_months[year - FIRST_YEAR]})")

    print(f"checked {YEARS * 24} solar terms and {len(table)} lunar months: {differences} differences")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], "--near" in sys.argv[2:]))
