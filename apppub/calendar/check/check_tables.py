"""Compares the calendar's tables with the sun and moon as PyEphem computes them (python3-ephem).

    python3 check_tables.py ../lunar_tables.h

Prints each day on which the tables and the sky disagree, in China Standard Time, and each solar term
that falls within half an hour of midnight, where a published date may go either way.
"""

import datetime
import math
import re
import sys

import ephem

CHINA = datetime.timedelta(hours=8)
FIRST_YEAR, LAST_YEAR = 1901, 2050
YEARS = LAST_YEAR - FIRST_YEAR + 1
CLOSE_TO_MIDNIGHT = datetime.timedelta(minutes=30)


def read_table(source, name):
    start = source.index(name + "[")
    body = re.sub(r"//.*", "", source[source.index("{", start) + 1:source.index("};", start)])
    return [int(value, 0) for value in re.findall(r"0x[0-9A-Fa-f]+|\b\d+\b", body)]


def china_time(moment):
    return ephem.Date(moment).datetime() + CHINA


def sun_longitude(moment):
    sun = ephem.Sun(moment)
    return float(ephem.Ecliptic(ephem.Equatorial(sun.ra, sun.dec, epoch=moment), epoch=moment).lon)


def solar_term(year, month, second):
    """The moment of the first or second term of a Gregorian month; January's first is at 285 degrees."""
    target = math.radians((285 + 30 * (month - 1) + 15 * second) % 360)
    moment = ephem.Date(datetime.datetime(year, month, 6 + 15 * second))
    for _ in range(50):
        off = (sun_longitude(moment) - target + math.pi) % (2 * math.pi) - math.pi
        step = -off / (2 * math.pi) * 365.2422
        moment = ephem.Date(moment + step)
        if abs(step) < 1e-7:
            break
    return china_time(moment)


def main(path):
    source = open(path).read()
    long_months = read_table(source, "kLongMonths")
    leap_months = read_table(source, "kLeapMonths")
    terms = read_table(source, "kSolarTerms")
    assert (len(long_months), len(leap_months), len(terms)) == (YEARS, YEARS, YEARS * 12)

    term_days = []
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for month in range(1, 13):
            packed = terms[(year - FIRST_YEAR) * 12 + month - 1]
            for second, day in enumerate((15 - (packed >> 4), 15 + (packed & 15))):
                moment = solar_term(year, month, second)
                term_days.append((moment, second))
                midnight = datetime.datetime.combine(moment.date(), datetime.time())
                close = min(moment - midnight, midnight + datetime.timedelta(days=1) - moment) < CLOSE_TO_MIDNIGHT
                if moment.date() != datetime.date(year, month, day):
                    print(f"term {year}-{month:02} #{second + 1}: table day {day}, sky {moment:%Y-%m-%d %H:%M}")
                elif close:
                    print(f"term {year}-{month:02} #{second + 1}: agrees, near midnight at {moment:%Y-%m-%d %H:%M}")

    # Every month of the tables in turn, from the first day of lunar 1901, against the days of new moon.
    months = []
    for index in range(YEARS):
        for place in range(12 + (leap_months[index] != 0)):
            is_leap = leap_months[index] != 0 and place == leap_months[index]
            months.append((FIRST_YEAR + index, 30 if long_months[index] >> (15 - place) & 1 else 29, is_leap))
    moment = ephem.Date(datetime.datetime(1901, 2, 18))
    new_moons = []
    while len(new_moons) <= len(months):
        moment = ephem.next_new_moon(moment)
        new_moons.append(china_time(moment))
        moment = ephem.Date(moment + 1)
    if new_moons[0].date() != datetime.date(1901, 2, 19):
        print(f"lunar 1901 begins on {new_moons[0]:%Y-%m-%d} in the sky")

    principal = [moment.date() for moment, second in term_days if second == 1]
    table_day = new_moons[0].date()
    for (year, length, is_leap), begins, ends in zip(months, new_moons, new_moons[1:]):
        if table_day != begins.date():
            print(f"lunar {year}: a month begins on {table_day} in the table, {begins:%Y-%m-%d %H:%M} in the sky")
        table_day += datetime.timedelta(days=length)
        holds_principal = any(begins.date() <= day < ends.date() for day in principal)
        if is_leap and holds_principal:
            print(f"lunar {year}: the leap month from {begins:%Y-%m-%d} holds a principal term")
    print(f"checked {len(term_days)} solar terms and {len(months)} lunar months")


if __name__ == "__main__":
    main(sys.argv[1])
