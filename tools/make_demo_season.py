#!/usr/bin/env python3
"""Writes the CSV sources of the demo season into data/demo/.

The teams, their conferences and the bowl names are real 1994 college football; the schedules,
scores, statistics and point spreads are simulated from team strengths with a fixed seed, so
that running this script again gives the same files. The help text and the opening screen in
data/demo/ are written by hand and are not touched. Beside the sources it writes the simulated
results of the first week still to be played as week11-results.csv, a file for Gridwise's
Import Data (and `gridwise-data import`).

    python3 tools/make_demo_season.py [OUTDIR]
"""

import datetime
import math
import os
import random
import sys

SEED = 1994

# Conference number, name, and its teams with a 1994 strength in points (a neutral-field
# margin against an average major-college team).
CONFERENCES = [
    (1, "Atlantic Coast", [
        ("Clemson", 3), ("Duke", 8), ("Florida State", 26), ("Georgia Tech", -1),
        ("Maryland", -1), ("NC State", 10), ("North Carolina", 10), ("Virginia", 12),
        ("Wake Forest", -6)]),
    (2, "Big East", [
        ("Boston College", 10), ("Miami", 24), ("Pittsburgh", -2), ("Rutgers", 3),
        ("Syracuse", 9), ("Virginia Tech", 12), ("West Virginia", 8)]),
    (3, "Big Eight", [
        ("Colorado", 24), ("Iowa State", -7), ("Kansas", 3), ("Kansas State", 14),
        ("Missouri", -2), ("Nebraska", 28), ("Oklahoma", 8), ("Oklahoma State", 2)]),
    (4, "Big Ten", [
        ("Illinois", 11), ("Indiana", 5), ("Iowa", 6), ("Michigan", 18), ("Michigan State", 7),
        ("Minnesota", 0), ("Ohio State", 16), ("Penn State", 28), ("Purdue", 5),
        ("Wisconsin", 12)]),
    (5, "Independents", [
        ("Army", -1), ("East Carolina", 5), ("Louisville", 3), ("Navy", -5),
        ("Notre Dame", 15), ("Southern Miss", 1)]),
    (6, "Pacific Ten", [
        ("Arizona", 14), ("Arizona State", 6), ("California", 4), ("Oregon", 13),
        ("Oregon State", -2), ("Southern Cal", 15), ("Stanford", 3), ("UCLA", 7),
        ("Washington", 14), ("Washington St", 10)]),
    (7, "SouthEastern East", [
        ("Florida", 25), ("Georgia", 8), ("Kentucky", -4), ("South Carolina", 6),
        ("Tennessee", 17), ("Vanderbilt", -3)]),
    (8, "SouthEastern West", [
        ("Alabama", 20), ("Arkansas", 5), ("Auburn", 19), ("LSU", 4), ("Mississippi", 4),
        ("Mississippi St", 10)]),
    (9, "SouthWest", [
        ("Baylor", 7), ("Houston", -5), ("Rice", 4), ("SMU", -3), ("TCU", 6), ("Texas", 11),
        ("Texas A&M", 20), ("Texas Tech", 7)]),
    (10, "Western Athletic", [
        ("Air Force", 3), ("Brigham Young", 13), ("Colorado State", 13), ("Fresno State", 5),
        ("Hawaii", 0), ("New Mexico", 2), ("San Diego St", 6), ("UTEP", -5), ("Utah", 13),
        ("Wyoming", 3)]),
]

# Opponents outside the database: the other major colleges (first list) and smaller-division
# schools (second list), whose games carry no line.
OTHER_MAJOR = [
    ("Akron", -12), ("Arkansas State", -14), ("Ball State", -7), ("Bowling Green", -4),
    ("Central Mich", -6), ("Cincinnati", -5), ("Eastern Mich", -10), ("Kent", -16),
    ("Louisiana Tech", -8), ("Memphis", -4), ("Miami (Ohio)", -5), ("Nevada", -3),
    ("New Mexico St", -12), ("Northeast La", -11), ("Northern Ill", -10), ("Northwestern", -3),
    ("Ohio", -15), ("Pacific", -13), ("San Jose State", -10), ("SW Louisiana", -8),
    ("Temple", -10), ("Toledo", -5), ("Tulane", -9), ("Tulsa", -9), ("UNLV", -8),
    ("Utah State", -9), ("Western Mich", -6), ("UAB", -12), ("Boise State", -6),
    ("North Texas", -12)]
OTHER_SMALL = [
    ("Appalachian St", -14), ("UCF", -15), ("Chattanooga", -20), ("Colgate", -24),
    ("Delaware", -14), ("East Tenn St", -18), ("Eastern Ky", -15), ("Furman", -17),
    ("Ga Southern", -14), ("Idaho", -12), ("Illinois State", -19), ("James Madison", -16),
    ("Maine", -21), ("Marshall", -11), ("McNeese State", -15), ("Montana", -13),
    ("Northern Iowa", -14), ("Richmond", -20), ("Sam Houston St", -19), ("SW Texas State", -18),
    ("The Citadel", -19), ("UMass", -18), ("Western Ky", -17), ("William & Mary", -17),
    ("Youngstown St", -12), ("Weber State", -18), ("Northern Ariz", -19)]

# Games every season keeps, with their week when it is fixed (visitor, home, week or None).
RIVALRIES = [
    ("Florida State", "Florida", 13), ("Georgia Tech", "Georgia", 13),
    ("South Carolina", "Clemson", 13), ("Army", "Navy", 14), ("Kentucky", "Louisville", 1),
    ("Notre Dame", "Michigan", 2), ("Michigan State", "Notre Dame", 3),
    ("Notre Dame", "Purdue", 4), ("Stanford", "Notre Dame", 5), ("Boston College", "Notre Dame", 11),
    ("Notre Dame", "Southern Cal", 12), ("Navy", "Notre Dame", 10), ("Notre Dame", "Air Force", 9),
    ("Florida State", "Miami", 6), ("Miami", "Florida", None), ("Colorado", "Michigan", 3),
    ("Brigham Young", "Hawaii", 15), ("Texas", "Oklahoma", 6), ("Iowa", "Iowa State", 2),
    ("Southern Cal", "UCLA", 12), ("Oregon", "Oregon State", 12), ("Arizona", "Arizona State", 13),
    ("California", "Stanford", 12), ("Washington", "Washington St", 12),
    ("Ohio State", "Michigan", 12), ("Auburn", "Alabama", 12), ("Mississippi", "Mississippi St", 12),
    ("Texas A&M", "Texas", 13), ("Virginia", "Virginia Tech", 12), ("Air Force", "Army", 10),
    ("Navy", "Air Force", 6)]

# Real pairings of the 1994 bowls that are already known in the demo; the rest are not yet.
BOWLS = [
    ("Rose", "Oregon", "Penn State", -105), ("Orange", "Miami", "Nebraska", 10),
    ("Sugar", "Florida", "Florida State", -35), ("Fiesta", "Notre Dame", "Colorado", -70),
    ("Cotton", "Texas Tech", "Southern Cal", 1000), ("Citrus", "Ohio State", "Alabama", -25),
    ("Gator", "Virginia Tech", "Tennessee", 1000), ("Hall of Fame", "Duke", "Wisconsin", -30),
    ("Holiday", "Colorado State", "Michigan", 1000), ("Peach", "Mississippi St", "NC State", 1000),
    ("Sun", None, None, 1000), ("Liberty", None, None, 1000),
    ("Independence", None, None, 1000), ("Copper", None, None, 1000), ("Aloha", None, None, 1000),
    ("Freedom", None, None, 1000), ("Alamo", None, None, 1000), ("Las Vegas", None, None, 1000)]

NO_LINE = 1000
GAMES_PER_TEAM = 11
WEEKS = 15
SEASONS = {1994: datetime.date(1994, 9, 3), 1993: datetime.date(1993, 9, 4)}
STATS_THROUGH = 10          # 1994 statistics and spreads are entered through this week
UNENTERED_WEEK10 = 3        # week-10 games whose statistics are still missing
HALF_ENTERED_WEEK10 = 1     # week-10 games entered for one of the two teams only


class Team:
    def __init__(self, number, name, conference, strength):
        self.number = number
        self.name = name
        self.conference = conference
        self.strength = strength
        self.small = False
        self.run_share = 0.5
        self.home_field = 3


def build_teams(rng):
    database = []
    for conference, _, members in CONFERENCES:
        for name, strength in members:
            database.append(Team(0, name, conference, strength))
    database.sort(key=lambda t: t.name)
    others = [Team(0, n, 0, s) for n, s in OTHER_MAJOR]
    smalls = [Team(0, n, 0, s) for n, s in OTHER_SMALL]
    for t in smalls:
        t.small = True
    others = sorted(others + smalls, key=lambda t: t.name)
    assert len(database) == 80, len(database)
    assert len(others) == 57, len(others)
    for i, t in enumerate(database + others):
        t.number = i + 1
        assert len(t.name) <= 14, t.name
        t.run_share = rng.uniform(0.38, 0.62)
        t.home_field = min(9, max(0, round(rng.gauss(3, 1))))
    return database, others


def conference_pairs(database, rng):
    """Each conference's games: round robins, one skipped opponent in the ten-team leagues,
    and a division schedule for the SouthEastern teams."""
    by_conf = {}
    for t in database:
        by_conf.setdefault(t.conference, []).append(t)
    pairs = []
    for conf, teams in sorted(by_conf.items()):
        if conf == 5:
            continue
        teams = teams[:]
        rng.shuffle(teams)
        n = len(teams)
        for i in range(n):
            for j in range(i + 1, n):
                if n == 10 and j - i == 5:
                    continue  # eight league games, as the ten-team leagues play
                pairs.append((teams[i], teams[j]))
    east, west = by_conf[7][:], by_conf[8][:]
    rng.shuffle(east)
    rng.shuffle(west)
    for i, e in enumerate(east):
        for k in range(3):
            pairs.append((e, west[(i + k) % 6]))
    return pairs


def week_weights(week):
    if week <= 12:
        return 1.0
    if week == 13:
        return 0.6
    return 0.05


def make_schedule(database, others, rng, year):
    """Games as [visitor, home, week]: league games, rivalries, then non-league games against
    database teams and outside opponents, each team at most once a week."""
    by_name = {t.name: t for t in database + others}
    busy = {}          # (team number, week) -> True
    count = {t.number: 0 for t in database}
    homes = {t.number: 0 for t in database + others}
    games = []
    seen_pairs = set()

    def free_weeks(a, b, weeks):
        return [w for w in weeks if (a.number, w) not in busy and (b.number, w) not in busy]

    def place(visitor, home, week):
        busy[(visitor.number, week)] = True
        busy[(home.number, week)] = True
        for t in (visitor, home):
            if t.number in count:
                count[t.number] += 1
        homes[home.number] += 1
        seen_pairs.add(frozenset((visitor.number, home.number)))
        games.append([visitor, home, week])

    def sides(a, b):
        """Visitor and home, giving the home game to the team with fewer of them so far."""
        if homes[a.number] != homes[b.number]:
            return (a, b) if homes[a.number] > homes[b.number] else (b, a)
        return (a, b) if rng.random() < 0.5 else (b, a)

    def choose_week(a, b, weeks):
        options = free_weeks(a, b, weeks)
        if not options:
            return None
        return rng.choices(options, [week_weights(w) for w in options])[0]

    for v, h, week in RIVALRIES:
        visitor, home = by_name[v], by_name[h]
        if year % 2 == 1 and week is not None and visitor.conference != 5 and home.conference != 5:
            visitor, home = home, visitor  # the home field alternates
        w = week if week is not None else choose_week(visitor, home, range(1, 13))
        if w is None or not free_weeks(visitor, home, [w]):
            continue
        place(visitor, home, w)

    league = conference_pairs(database, rng)
    rng.shuffle(league)
    for a, b in league:
        if frozenset((a.number, b.number)) in seen_pairs:
            continue
        visitor, home = sides(a, b)
        w = choose_week(visitor, home, range(3, 14))
        if w is None:
            w = choose_week(visitor, home, range(1, 16))
        if w is None:
            return None
        place(visitor, home, w)

    # Non-league games: first against other database teams, then outside opponents.
    needy = [t for t in database if count[t.number] < GAMES_PER_TEAM]
    rng.shuffle(needy)
    for a in needy:
        tries = 0
        while count[a.number] < GAMES_PER_TEAM - 2 and tries < 40:
            tries += 1
            b = rng.choice(database)
            if (b is a or b.conference == a.conference and a.conference != 5
                    or count[b.number] >= GAMES_PER_TEAM
                    or frozenset((a.number, b.number)) in seen_pairs):
                continue
            visitor, home = sides(a, b)
            w = choose_week(visitor, home, range(1, 12))
            if w is not None:
                place(visitor, home, w)
    for a in database:
        tries = 0
        while count[a.number] < GAMES_PER_TEAM and tries < 200:
            tries += 1
            pool = others if rng.random() < 0.75 else [t for t in others if t.small]
            b = rng.choice(pool)
            if frozenset((a.number, b.number)) in seen_pairs:
                continue
            # Outside opponents mostly travel to the database team.
            away = homes[a.number] >= 6 or rng.random() < 0.15
            visitor, home = (a, b) if away else (b, a)
            w = choose_week(visitor, home, range(1, 13))
            if w is not None:
                place(visitor, home, w)
        if count[a.number] < GAMES_PER_TEAM:
            return None
    return games


def poisson(rng, mean):
    limit, k, p = math.exp(-mean), 0, 1.0
    while True:
        p *= rng.random()
        if p <= limit:
            return k
        k += 1


def play(visitor, home, rng):
    """Points, rushing and passing yards and giveaways of both teams, and the home spread."""
    expected = home.strength - visitor.strength + home.home_field
    line = -round((expected + rng.gauss(0, 1.5)) * 2) / 2
    if visitor.small or home.small or abs(line) > 45:
        line = None
    margin = expected + rng.gauss(0, 13)
    total = max(10.0, 47 + rng.gauss(0, 11) + 0.15 * abs(expected))
    points = {}
    points[home.number] = max(0, round((total + margin) / 2))
    points[visitor.number] = max(0, round((total - margin) / 2))
    for k in points:
        if points[k] == 1:
            points[k] = 0
    stats = {}
    for team, opponent in ((visitor, home), (home, visitor)):
        own = points[team.number]
        total_yards = max(90, round(140 + 9 * own + rng.gauss(0, 45)))
        share = min(0.8, max(0.15, team.run_share + rng.gauss(0, 0.08)))
        rush = max(5, round(total_yards * share))
        passing = max(0, total_yards - rush)
        edge = own - points[opponent.number]
        giveaways = poisson(rng, max(0.6, 2.0 - 0.03 * edge))
        stats[team.number] = (own, rush, passing, giveaways)
    spread = NO_LINE if line is None else int(round(line * 10))
    return stats[visitor.number], stats[home.number], spread


def season_rows(games, rng, complete):
    rows = []
    for visitor, home, week in sorted(games, key=lambda g: (g[2], g[0].number, g[1].number)):
        v, h, spread = play(visitor, home, rng)
        rows.append({"week": week, "visitor": visitor, "home": home, "v": v, "h": h,
                     "spread": spread, "entered": complete or week <= STATS_THROUGH,
                     "lined": complete or week <= STATS_THROUGH, "block": None})
    return rows


def game_line(row, stats=True, block=None):
    fields = [row["week"], row["visitor"].number, row["home"].number]
    if stats:
        fields += list(row["v"]) + list(row["h"])
    else:
        fields += [""] * 8
    spread = row["spread"] if row["lined"] else NO_LINE
    fields.append("NL" if spread == NO_LINE else format_points(spread))
    fields.append("" if block is None else block)
    return ",".join(str(f) for f in fields)


RESULTS_HEADER = ("week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
                  "home_points,home_rush,home_pass,home_giveaways,spread")


def result_line(row):
    fields = [row["week"], row["visitor"].number, row["home"].number] + list(row["v"]) + list(row["h"])
    fields.append("NL" if row["spread"] == NO_LINE else format_points(row["spread"]))
    return ",".join(str(f) for f in fields)


def format_points(tenths):
    sign = "-" if tenths < 0 else ""
    tenths = abs(tenths)
    return sign + str(tenths // 10) + ("" if tenths % 10 == 0 else "." + str(tenths % 10))


def write(path, header, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("# Demo season: generated by tools/make_demo_season.py (simulated results).\n")
        out.write(header + "\n")
        for line in lines:
            out.write(line + "\n")


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data", "demo")
    rng = random.Random(SEED)
    database, others = build_teams(rng)
    conference_names = {n: name for n, name, _ in CONFERENCES}

    schedules = {}
    for year in (1994, 1993):
        for attempt in range(1000):
            games = make_schedule(database, others, random.Random(SEED * 1000 + year + attempt * 7919), year)
            if games is not None:
                schedules[year] = games
                break
        else:
            sys.exit("no schedule found for %d" % year)

    os.makedirs(outdir, exist_ok=True)
    write(os.path.join(outdir, "teams.csv"), "team,name,conference",
          ["%d,%s,%s" % (t.number, t.name, conference_names[t.conference]) for t in database] +
          ["%d,%s," % (t.number, t.name) for t in others])

    # 1993: every game played. Strengths drift by a few points from one year to the next.
    strengths = {t.number: t.strength for t in database + others}
    for t in database + others:
        t.strength = strengths[t.number] + rng.gauss(0, 4)
    rows1993 = season_rows(schedules[1993], random.Random(SEED + 1993), complete=True)
    for t in database + others:
        t.strength = strengths[t.number]
    rows1994 = season_rows(schedules[1994], random.Random(SEED + 1994), complete=False)

    # A few week-10 games still wait for their statistics; one is entered for one team only.
    week10 = [r for r in rows1994 if r["week"] == STATS_THROUGH
              and r["visitor"].number <= 80 and r["home"].number <= 80]
    pick = random.Random(SEED + 10).sample(week10, UNENTERED_WEEK10 + HALF_ENTERED_WEEK10)
    for r in pick[:UNENTERED_WEEK10]:
        r["entered"] = False
    for r in pick[UNENTERED_WEEK10:]:
        r["block"] = "half"

    lines1994 = []
    for r in rows1994:
        if r["block"] == "half":
            lines1994.append(game_line(r, True, r["home"].number))
            lines1994.append(game_line(r, False, r["visitor"].number))
        else:
            lines1994.append(game_line(r, r["entered"]))
    header = ("week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
              "home_points,home_rush,home_pass,home_giveaways,spread,block")
    write(os.path.join(outdir, "games1994.csv"), header, lines1994)
    write(os.path.join(outdir, "games1993.csv"), header, [game_line(r) for r in rows1993])

    # The results of the next week to be played, with the lines a results service would give.
    results_week = STATS_THROUGH + 1
    results = [r for r in rows1994 if r["week"] == results_week]
    write(os.path.join(outdir, "week%d-results.csv" % results_week), RESULTS_HEADER,
          [result_line(r) for r in results])

    weeks = []
    for year, first in sorted(SEASONS.items(), reverse=True):
        for w in range(1, WEEKS + 1):
            weeks.append("%d,%d,%s" % (year, w, (first + datetime.timedelta(days=7 * (w - 1))).isoformat()))
    write(os.path.join(outdir, "weeks.csv"), "season,week,date", weeks)
    write(os.path.join(outdir, "homefield.csv"), "team,points",
          ["%d,%d" % (t.number, t.home_field) for t in database])

    by_name = {t.name: t for t in database}
    bowls = []
    for b, (name, visitor, home, spread) in enumerate(BOWLS, start=1):
        teams = ("%d,%d" % (by_name[visitor].number, by_name[home].number)) if visitor else ","
        bowls.append("%d,%s,%s,%s" % (b, name, teams, "NL" if spread == NO_LINE else format_points(spread)))
    write(os.path.join(outdir, "bowls.csv"), "bowl,name,visitor,home,spread", bowls)


if __name__ == "__main__":
    main()
