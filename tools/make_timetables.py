#!/usr/bin/env python3
"""Writes data/people/timetables.json: the town's school week.

Run from the repository root:  python3 tools/make_timetables.py
(--check: only compare the checked-in file with what would be written)
The file is checked in; the game reads it with a strict loader
(people/Timetable.h), and tests/people/TimetableDataTest.cpp checks that every
name in it is a point, seat, bed or chain of the town.

What it holds
- Class days "AISet<g>_<c>_<Day>": school days Monday to Friday (arrival,
  homeroom, six lessons in the own classroom or a special room, breaks, lunch
  outside, cleaning, homeroom, after school), Saturday morning out (grade 3
  studies in the library) and a free Sunday in town or in the park. Class 1_1
  is the template; the other classes take its templates with their own
  classroom words and go to the special rooms in another order, so that no two
  classes share a special room at one time.
- After school and clubs, going to school from each home point.
- Teachers "AISet_Sensei_<subject>_<Day>": the lessons of the class days with a
  walk to the classroom ("Goto_<class>") before each platform lesson
  ("Begin_Teach", written with the template platform points and rewritten per
  classroom by the set flattening); lessons in special rooms at the room's
  front; the staff room between lessons.
- Clerks "AISet_Clerk_<shop>_<Day>" at their counters in opening hours, police
  "AISet_Police_<n>_<Day>" at the police box and on patrol in turns, townspeople
  "AISet_Town_<name>_<Day>" on their routes.
"""
import json
import os
import sys

DAYS = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
CLASSES = ["1_1", "1_2", "2_1", "2_2", "3_1", "3_2"]
CORRIDOR = {"1_1": "2F", "1_2": "2F", "2_1": "2F", "2_2": "2F", "3_1": "3F", "3_2": "3F"}
LUNCH = {"1": "Nakaniwa", "2": "Kyukeijo", "3": "Okujou"}

# Periods (begin, end); breaks fall between them.
PERIODS = [("08:45", "09:35"), ("09:45", "10:35"), ("10:45", "11:35"),
           ("11:40", "12:30"), ("13:20", "14:10"), ("14:20", "15:10")]
OWN_SUBJECTS = ["Kokugo", "Sugaku", "Eigo", "Shakai"]
# Special rooms: (subject, room word, route, teachers, the action on arrival).
SPECIALS = [
    ("Rika", "Rika", "Route_Rika", ["Rika"], "Sit"),
    ("Ongaku", "Ongaku", "Route_Ongaku", ["Ongaku"], "Sit"),
    ("Kateika", "Kateika", "Route_Kateika", ["Kateika"], "Sit"),
    ("Bijutsu", "Bijutsu", "Route_Bijutsu", [], "Sit"),
    ("PC", "PC", "Route_PC", ["PC"], "Sit"),
    ("Taiiku", "TaiikuKan", "Route_TaiikuKan", ["TaiikuMan1", "TaiikuWoMan1"], "ChangeGym"),
    ("Tosyo", "Tosyo", "Route_Tosyo", [], "ReadBook"),
]
OWN_TEACHER = {"Kokugo": "Kokugo", "Sugaku": "Sugaku", "Eigo": "Kyoto"}
# Boards of class 2-2: (subject, the wipe, what is written); each is written in
# the first period of one day, by its teacher (BOARD_DAYS).
BOARDS = [("Sugaku", "ItagakiRemoveSugaku", "the day's sums written"),
          ("Kokugo", "ItagakiRemoveKokugo", "the day's passage written"),
          ("Eigo", "ItagakiRemoveEigo", "the day's English written")]
# (set, day) -> board: the teacher's first-period lesson in 2-2 that day.
BOARD_DAYS = {("Kokugo", "Mon"): "Kokugo", ("Sugaku", "Tue"): "Sugaku", ("Eigo", "Wed"): "Eigo"}
# The English teacher keeps the head teacher's week (home, lessons) under her own name.
SHARED_WEEK = {"Eigo": "Kyoto"}
TEACHERS = {  # subject -> home point
    "Kokugo": "HomePoint_House_1", "Rika": "HomePoint_House_2", "Sugaku": "HomePoint_House_3",
    "Ongaku": "HomePoint_House_4", "Kateika": "HomePoint_House_5", "PC": "HomePoint_House_6",
    "TaiikuMan1": "HomePoint_Apart1", "TaiikuWoMan1": "N_BiruBigGenkan", "Kyoto": "HomePoint_HomeChildren",
}
HOMES = ["HomePoint_HomeBoku", "HomePoint_HomeAoi", "HomePoint_HomeChildren", "HomePoint_HomeBoy",
         "HomePoint_Apart1", "HomePoint_House_1", "HomePoint_House_2", "HomePoint_House_3",
         "HomePoint_House_4", "HomePoint_House_5", "HomePoint_House_6", "N_BiruBigGenkan"]

templates = {}
sets = {}


def entry(title, **fields):
    e = {"title": title}
    e.update(fields)
    return e


def walk(title, points=None, route=None, loop=False, wait=None, **fields):
    """An entry that walks a route by the navigation mesh."""
    e = entry(title, Patrol=True, patrolMode="NavMesh", **fields)
    if route:
        e["route"] = route
    else:
        e["PatrolPoint"] = points
    if loop:
        e["PatrolLoop"] = True
        e["CompliteNext"] = False
    if wait is not None:
        e["PatrolWait"] = wait
    return e


def tmpl(name, *entries):
    templates[name] = list(entries)
    return name


def derive(name, base, pairs):
    templates[name] = {"from": base, "replace": [list(p) for p in pairs]}
    return name


def block(begin, end, template, skip=False):
    b = {"begin": begin, "end": end, "template": template}
    if skip:
        b = {"template": template, "skip": True}
    return b


def minutes(t):
    h, m = t.split(":")
    return int(h) * 60 + int(m)


def hhmm(m):
    return "%02d:%02d" % (m // 60, m % 60)


def fill(blocks, gap_template, day_end="24:00"):
    """Blocks sorted by time with the gaps given to gap_template."""
    out, t = [], 0
    timed = sorted((b for b in blocks if "begin" in b), key=lambda b: minutes(b["begin"]))
    skips = {id(b): [] for b in timed}
    pending = []
    for b in blocks:
        if "begin" in b:
            skips[id(b)] = pending
            pending = []
        else:
            pending.append(b)
    for b in timed:
        if minutes(b["begin"]) > t:
            out.append(block(hhmm(t), b["begin"], gap_template))
        out.extend(skips[id(b)])
        out.append(b)
        t = minutes(b["end"])
    if t < minutes(day_end):
        out.append(block(hhmm(t), day_end, gap_template))
    return out


# ---- students: shared templates
tmpl("T_AtHome", entry("AtHome", Purpose="Student", MoveMode="GotoHome", Speed=0.6))
tmpl("T_GotoHome", entry("GotoHome", Purpose="Student", MoveMode="GotoHome", nextActionMode="SleepDiss", Speed=0.6))
tmpl("T_AfterSchool", entry("AfterSchool", Purpose="Student", MoveMode="Idle", actionMode="GetAfterSchool"))
for room in ["Ongaku", "Bijutsu", "Rika", "Kateika", "PC", "Tosyo", "TaiikuKan", "Ground", "Classroom"]:
    tmpl("T_Room_" + room, entry("Room_" + room, Skip=True))
for c in CLASSES:
    tmpl("T_Room_Class" + c, entry("Room_Class" + c, Skip=True))
for subject, room, route, _, action in SPECIALS:
    tmpl("T_Lesson_" + subject, walk("Sit_Lesson_" + room, route=route, Purpose="Student", Speed=0.8,
                                     nextActionMode=action))

# Class 1_1's own templates; the other classes take them with their class word.
tmpl("T_Arrive_1_1", walk("Sit_Arrive_Class1_1", route="Route_Class1_1", Purpose="Student", Speed=0.8,
                          nextMoveMode="SitMySeat"))
tmpl("T_Homeroom_1_1", entry("Sit_Homeroom_Class1_1", Purpose="Student", MoveMode="SitMySeat"))
# In the own classroom the walk is to the own seat, from wherever the student is.
tmpl("T_Lesson_1_1", entry("Sit_Lesson_Class1_1", Purpose="Student", MoveMode="SitMySeat", Speed=0.8))
tmpl("T_Break_1_1", walk("Break_Corridor", points=["MP_Class1_1_Door", "MP_Corridor2F_W"], loop=True, wait=20,
                         Purpose="Student", Speed=0.5))
tmpl("T_Lunch_1_1", walk("Lunch_Nakaniwa", points=["MP_Class1_1_Door", "Lunch_Nakaniwa_0"], Purpose="Student",
                         Speed=0.8, nextActionMode="Eat_stand"))
tmpl("T_Cleaning_1_1", walk("Souji_Class1_1", route="Route_Cleaning_Class1_1", loop=True, wait=15,
                            Purpose="Student", Speed=0.5))
for c in CLASSES[1:]:
    grade = c[0]
    derive("T_Arrive_" + c, "T_Arrive_1_1", [("1_1", c)])
    derive("T_Homeroom_" + c, "T_Homeroom_1_1", [("1_1", c)])
    derive("T_Lesson_" + c, "T_Lesson_1_1", [("1_1", c)])
    derive("T_Break_" + c, "T_Break_1_1", [("1_1", c), ("2F", CORRIDOR[c])])
    derive("T_Lunch_" + c, "T_Lunch_1_1", [("1_1", c), ("Nakaniwa", LUNCH[grade])])
    derive("T_Cleaning_" + c, "T_Cleaning_1_1", [("1_1", c)])

# Days out.
tmpl("T_Out_Park", walk("Holiday_Park", route="Route_Town_Park", loop=True, wait=40, Purpose="People", Speed=0.5))
tmpl("T_Out_Yuhodo", walk("Holiday_Yuhodo", route="Route_Town_Yuhodo", loop=True, wait=40, Purpose="People",
                          Speed=0.5))
tmpl("T_Out_Conveni", walk("Holiday_Conveni", points=["WarpPointConvenienceStore", "WarpPointPark1"], loop=True,
                           wait=60, Purpose="People", Speed=0.5))
tmpl("T_Out_Jinja", walk("Holiday_Jinja", route="Route_Town_Jinja", loop=True, wait=60, Purpose="People", Speed=0.5))
tmpl("T_Study_Tosyo", walk("Sit_Study_Tosyo", route="Route_Tosyo", Purpose="Student", Speed=0.6,
                           nextActionMode="ReadBook"))


def lesson_plan(k, d):
    """The six lessons of class k on weekday d (1 Monday ... 5 Friday): (subject, special or None)."""
    plan = []
    for p in range(6):
        if p % 2 == 0:
            plan.append((OWN_SUBJECTS[(k + d + p) % 4], None))
        else:
            plan.append((None, SPECIALS[(k + 3 * d + p) % len(SPECIALS)]))
    return plan


# teacher -> day -> list of (begin, end, kind, where)
teaching = {t: {d: [] for d in range(7)} for t in TEACHERS}
busy = set()  # (teacher, weekday, period) already teaching

for k, c in enumerate(CLASSES):
    grade = c[0]
    for d, day in enumerate(DAYS):
        name = "AISet%s_%s" % (c, day)
        if d in (1, 2, 3, 4, 5):
            blocks = [
                block("00:00", "07:00", "T_AtHome"),
                block(None, None, "T_Room_Class" + c, skip=True),
                block("07:00", "08:30", "T_Arrive_" + c),
                block("08:30", "08:45", "T_Homeroom_" + c),
            ]
            for p, (subject, special) in enumerate(lesson_plan(k, d)):
                b, e = PERIODS[p]
                if special is None:
                    blocks.append(block(None, None, "T_Room_Class" + c, skip=True))
                    blocks.append(block(b, e, "T_Lesson_" + c))
                    t = OWN_TEACHER.get(subject)
                    if t and (t, d, p) not in busy:
                        teaching[t][d].append((b, e, "class", c))
                        busy.add((t, d, p))
                else:
                    sname, room, _, teachers, _ = special
                    blocks.append(block(None, None, "T_Room_" + room, skip=True))
                    blocks.append(block(b, e, "T_Lesson_" + sname))
                    for t in teachers:
                        teaching[t][d].append((b, e, "room", sname))
                if p + 1 < len(PERIODS) and p != 3:
                    nb = PERIODS[p + 1][0]
                    blocks.append(block(e, nb, "T_Break_" + c))
            blocks += [
                block("12:30", "13:20", "T_Lunch_" + c),
                block("15:10", "15:30", "T_Cleaning_" + c),
                block("15:30", "15:40", "T_Homeroom_" + c),
                block("15:40", "15:45", "T_AfterSchool"),
                block("15:45", "24:00", "T_GotoHome"),
            ]
            # Keep time order (lunch sits between the fourth and fifth lessons).
            order = []
            pending = []
            for b in blocks:
                if "begin" in b:
                    order.append((minutes(b["begin"]), pending + [b]))
                    pending = []
                else:
                    pending.append(b)
            order.sort(key=lambda x: x[0])
            blocks = [b for _, group in order for b in group]
            sets[name] = {"setumei": "Class %s, %s: lessons" % (c.replace("_", "-"), day), "blocks": blocks}
        elif d == 6:
            out = "T_Study_Tosyo" if grade == "3" else ("T_Out_Park" if grade == "1" else "T_Out_Yuhodo")
            sets[name] = {"setumei": "Class %s, Saturday: morning out" % c.replace("_", "-"), "blocks": [
                block("00:00", "09:30", "T_AtHome"),
                block("09:30", "12:00", out),
                block("12:00", "24:00", "T_GotoHome"),
            ]}
        else:
            out = ["T_Out_Park", "T_Out_Conveni", "T_Out_Yuhodo", "T_Out_Park", "T_Out_Yuhodo", "T_Out_Jinja"][k]
            sets[name] = {"setumei": "Class %s, Sunday: free" % c.replace("_", "-"), "blocks": [
                block("00:00", "10:00", "T_AtHome"),
                block("10:00", "15:00", out),
                block("15:00", "24:00", "T_GotoHome"),
            ]}

# ---- after school, clubs, going to school
sets["AISet_AfterSchool_GotoHome"] = {"setumei": "Straight home after school",
                                      "blocks": [block("15:40", "24:00", "T_GotoHome")]}
CLUBS = [  # set suffix, point or route, change action
    ("BaseBall", "ClubPoint_BaseBall", "ChangeBaseBall"), ("Baske", "ClubPoint_Basket", "ChangeBasket"),
    ("Rikujo", "ClubPoint_Rikujo", "ChangeRikujo"), ("Swim", "ClubPoint_Swim", "ChangeSwim"),
    ("Ride", "ClubPoint_Ride", None), ("Book", "Route_Tosyo", "ReadBook"), ("StudentCouncil", "Route_Seitokai", "Sit"),
]
for club, where, action in CLUBS:
    extra = {"nextActionMode": action} if action else {}
    if where.startswith("Route_"):
        tmpl("T_GotoClub_" + club, walk("Sit_Club_" + club, route=where, Purpose="Student", Speed=0.8, **extra))
        tmpl("T_Club_" + club, entry("Club_" + club, Purpose="Student", MoveMode="Idle"))
    else:
        tmpl("T_GotoClub_" + club, walk("GotoClub_" + club, points=[where], Purpose="Student", Speed=0.9, **extra))
        tmpl("T_Club_" + club, walk("Club_" + club, points=[where], loop=True, wait=30, Purpose="Student", Speed=0.6))
    sets["AISet_Club_" + club] = {"setumei": "Club: " + club, "blocks": [
        block("15:40", "16:00", "T_GotoClub_" + club),
        block("16:00", "18:00", "T_Club_" + club),
        block("18:00", "24:00", "T_GotoHome"),
    ]}
for home in HOMES:
    tmpl("T_GotoSchool_" + home, walk("GotoSchool", points=[home, "SchoolGatePoint", "WarpPointSchlEntrance"],
                                      Purpose="Student", Speed=0.8))
    sets["AISet_GotoSchool_" + home] = {"setumei": "Walk to school from " + home,
                                        "blocks": [block("07:00", "08:30", "T_GotoSchool_" + home)]}

# ---- teachers
tmpl("T_SenseiArrive", walk("Arrive_Syokuinshitsu", route="Route_Syokuinshitsu", Purpose="Teacher", Speed=0.7))
tmpl("T_SenseiOffice", walk("Office_Syokuinshitsu", route="Route_Syokuinshitsu", Purpose="Teacher", Speed=0.7))
tmpl("T_Begin_Teach", walk("Begin_Teach", points=["Tmpl_KyodanL", "Tmpl_KyodanC", "Tmpl_KyodanR"], loop=True,
                           wait=25, Purpose="Teacher", Speed=0.4, Agent_Target="Tmpl_KyodanC",
                           nextTarget="Tmpl_RotateKyodan"))
for c in CLASSES:
    tmpl("TS_Goto_" + c, walk("Goto_" + c, route="Route_Class" + c, Purpose="Teacher", Speed=0.9))
for subject, room, route, teachers, _ in SPECIALS:
    if teachers:
        pts = {"TaiikuKan": ["MP_TaiikuKan_Door", "MP_TaiikuKan_In"]}.get(room)
        tmpl("TS_Goto_" + subject, walk("Goto_" + room, route=route, Purpose="Teacher", Speed=0.9))
        front = pts[-1] if pts else "MP_%s_2" % room
        teach = walk("Teach_" + room, points=[front], loop=True, wait=30, Purpose="Teacher", Speed=0.4)
        if subject == "Kateika":
            # Home economics: the fish served, the meal, then the usual round at the front.
            served = walk("Teach_Kateika", points=["MP_Kateika_2"], Purpose="Teacher", Speed=0.4,
                          nextActionMode="AnkouReset", note="the fish served")
            meal = walk("Teach_Kateika", points=["MP_Kateika_1", "MP_Kateika_2"], wait=600, Purpose="Teacher",
                        Speed=0.4, nextActionMode="CheckEatKateika", note="the meal")
            tmpl("TS_Teach_" + subject, served, meal, teach)
            # The first lessons of class 2-2 on its board: walk up, wipe, write, then teach.
            for board, wipe, written in BOARDS:
                tmpl("TS_Teach_%s_2_2" % board,
                     walk("Itagaki_Class2_2", points=["ItagakiWalk_L"], Purpose="Teacher", Speed=0.9,
                          note="up to the board"),
                     entry("Itagaki_Class2_2", MoveMode="Action", Purpose="Teacher", actionMode=wipe,
                           note="the board wiped"),
                     entry("Itagaki_Class2_2", MoveMode="Itagaki", Patrol=True, patrolMode="Point",
                           Purpose="Teacher", Speed=0.4, PatrolPoint=["ItagakiWalk_L", "ItagakiWalk_R"],
                           GameObjects=["Itagaki_%s_0" % board, "Itagaki_%s_1" % board], note=written),
                     dict(templates["T_Begin_Teach"][0]))
        else:
            tmpl("TS_Teach_" + subject, teach)
tmpl("TS_Weekend_Ground", walk("Club_Ground", points=["ClubPoint_Soccer", "ClubPoint_Rikujo"], loop=True, wait=60,
                               Purpose="Teacher", Speed=0.5))
for t, home in TEACHERS.items():
    tmpl("TS_Home_" + t, walk("AtHome", points=[home], Purpose="Teacher", Speed=0.6))
    tmpl("TS_GoHome_" + t, walk("GoHome", points=["MP_Syokuinshitsu_Door", "SchoolGatePoint", home],
                                Purpose="Teacher", Speed=0.7))
    for d, day in enumerate(DAYS):
        if d in (1, 2, 3, 4, 5):
            bl = [block("00:00", "07:20", "TS_Home_" + t), block("07:20", "08:20", "T_SenseiArrive")]
            for b, e, kind, where in sorted(teaching[t][d], key=lambda x: minutes(x[0])):
                g = hhmm(minutes(b) - 5)
                if kind == "class":
                    bl.append(block(g, b, "TS_Goto_" + where))
                    bl.append(block(b, e, "T_Begin_Teach"))
                    board = BOARD_DAYS.get((t, day))
                    if board and where == "2_2" and b == PERIODS[0][0]:
                        bl[-1] = block(b, e, "TS_Teach_%s_2_2" % board)
                else:
                    bl.append(block(g, b, "TS_Goto_" + where))
                    bl.append(block(b, e, "TS_Teach_" + where))
            bl.append(block("18:00", "24:00", "TS_GoHome_" + t))
            blocks = fill(bl, "T_SenseiOffice")
            what = "lessons" if teaching[t][d] else "office work"
        elif d == 6 and t.startswith("Taiiku"):
            blocks = [block("00:00", "08:30", "TS_Home_" + t), block("08:30", "12:00", "TS_Weekend_Ground"),
                      block("12:00", "24:00", "TS_Home_" + t)]
            what = "club practice on the ground"
        else:
            out = "T_Out_Yuhodo" if (d + len(t)) % 2 else "T_Out_Park"
            blocks = [block("00:00", "11:00", "TS_Home_" + t), block("11:00", "15:00", out),
                      block("15:00", "24:00", "TS_Home_" + t)]
            what = "day off"
        sets["AISet_Sensei_%s_%s" % (t, day)] = {"setumei": "Teacher %s, %s: %s" % (t, day, what), "blocks": blocks}
for own, base in SHARED_WEEK.items():
    for day in DAYS:
        s = sets["AISet_Sensei_%s_%s" % (base, day)]
        blocks = [dict(b) for b in s["blocks"]]
        board = BOARD_DAYS.get((own, day))
        if board:
            for b in blocks:
                if b.get("begin") == PERIODS[0][0] and b["template"] == "T_Begin_Teach":
                    b["template"] = "TS_Teach_%s_2_2" % board
        sets["AISet_Sensei_%s_%s" % (own, day)] = {
            "setumei": s["setumei"].replace("Teacher %s," % base, "Teacher %s," % own), "blocks": blocks}

# ---- clerks: (shop, counter point, home, opening, closing, closed weekdays)
SHOPS = [
    ("Conveni", "Human_Conveni1", "HomePoint_Apart1", "00:00", "24:00", []),
    ("Susiya", "Human_Susiya1", "HomePoint_House_2", "11:00", "22:00", [3]),
    ("Cafe", "Clerk_Cafe", "N_BiruBigGenkan", "09:00", "20:00", []),
    ("CakeShop", "Clerk_CakeShop", "N_BiruBigGenkan", "10:00", "19:00", [2]),
    ("ZakkaShop", "Clerk_ZakkaShop", "N_BiruBigGenkan", "10:00", "19:00", [4]),
    ("BookStore", "Clerk_BookStore", "N_BiruBigGenkan", "10:00", "21:00", []),
    ("ClothShop", "Clerk_ClothShop", "N_BiruBigGenkan", "10:00", "20:00", [3]),
    ("TakoyakiStand", "Clerk_TakoyakiStand", "N_BiruBigGenkan", "11:00", "20:00", [1, 2]),
    ("WeaponShop", "Clerk_WeaponShop", "WarpPointHarbor", "10:00", "22:00", [0]),
    ("CarRepairShop", "Clerk_CarRepairShop", "N_BiruBigGenkan", "09:00", "18:00", [0]),
]
for shop, counter, home, opens, closes, closed in SHOPS:
    tmpl("TC_Home_" + shop, walk("AtHome", points=[home], Purpose="ShopMember", Speed=0.6))
    tmpl("TC_Shop_" + shop, walk("Shop_" + shop, points=[counter], Purpose="ShopMember", Speed=0.7))
    for d, day in enumerate(DAYS):
        if d in closed:
            blocks = [block("00:00", "13:00", "TC_Home_" + shop), block("13:00", "17:00", "T_Out_Park"),
                      block("17:00", "24:00", "TC_Home_" + shop)]
            what = "closed"
        elif opens == "00:00" and closes == "24:00":
            blocks = [block("00:00", "24:00", "TC_Shop_" + shop)]
            what = "open all day"
        else:
            blocks = [block("00:00", hhmm(minutes(opens) - 30), "TC_Home_" + shop),
                      block(hhmm(minutes(opens) - 30), closes, "TC_Shop_" + shop),
                      block(closes, "24:00", "TC_Home_" + shop)]
            what = "open %s-%s" % (opens, closes)
        sets["AISet_Clerk_%s_%s" % (shop, day)] = {"setumei": "%s, %s: %s" % (shop, day, what), "blocks": blocks}

# ---- police: two officers taking turns at the box and on the round
tmpl("TP_Box_0", walk("Kouban_Stand", points=["KeikanStand_0"], Purpose="Police", Speed=0.6))
tmpl("TP_Box_1", walk("Kouban_Stand", points=["KeikanStand_1"], Purpose="Police", Speed=0.6))
tmpl("TP_Patrol", walk("Patrol_Town", route="Patrol_KeikanTown", loop=True, wait=10, Purpose="Police", Speed=0.6))
for n in range(2):
    turns = []
    for h in range(0, 24, 2):
        on_round = (h // 2 + n) % 2 == 1
        turns.append(block(hhmm(h * 60), hhmm((h + 2) * 60), "TP_Patrol" if on_round else "TP_Box_%d" % n))
    for d, day in enumerate(DAYS):
        sets["AISet_Police_%d_%s" % (n, day)] = {"setumei": "Officer %d: box and round in turns" % n,
                                                 "blocks": turns}

# ---- townspeople: (name, home, weekday route, weekend route, out from, out to)
TOWN = [
    ("Walker", "HomePoint_House_3", "Route_Town_Park", "Route_Town_Park", "08:00", "11:00"),
    ("Shopper", "HomePoint_House_5", "Route_Town_Yuhodo", "Route_Town_Yuhodo", "10:00", "17:00"),
    ("Jogger", "HomePoint_House_6", "Route_Town_Jutaku", "Route_Town_Park", "06:00", "08:00"),
    ("Elder", "HomePoint_House_4", "Route_Town_Jinja", "Route_Town_Jinja", "09:00", "12:00"),
    ("Worker", "N_BiruBigGenkan", "Route_Town_Harbor", "Route_Town_Yuhodo", "08:30", "18:00"),
    ("Mother", "HomePoint_House_1", "Route_Town_Jutaku", "Route_Town_Park", "14:00", "16:30"),
]
# Weekend rides in the amusement park: (name, day) -> (the ride's seat, the stop by it).
# The first hour out is spent on the ride.
PARK_RIDES = {("Walker", "Sun"): ("CupSeat_1", "RideStop_Cup"),
              ("Mother", "Sun"): ("FreeFallSeat_2", "RideStop_FreeFall"),
              ("Jogger", "Sat"): ("FreeFallSeat_0", "RideStop_FreeFall")}
for (name, day), (seat, stop) in PARK_RIDES.items():
    tmpl("TT_Ride_%s_%s" % (name, day),
         walk("Ride_" + seat.rsplit("_", 1)[0], points=[stop], Purpose="People", Speed=0.5, nextActionMode="Sit",
              SitEventObj=seat))
for name, home, route, weekend, b, e in TOWN:
    tmpl("TT_Home_" + name, walk("AtHome", points=[home], Purpose="People", Speed=0.6))
    tmpl("TT_Out_" + name, walk("Stroll_" + name, route=route, loop=True, wait=20, Purpose="People", Speed=0.5))
    tmpl("TT_Weekend_" + name, walk("Holiday_" + name, route=weekend, loop=True, wait=30, Purpose="People",
                                    Speed=0.5))
    for d, day in enumerate(DAYS):
        weekend_day = d in (0, 6)
        bb, ee = ("10:00", "16:00") if weekend_day else (b, e)
        out = [block(bb, ee, ("TT_Weekend_" if weekend_day else "TT_Out_") + name)]
        what = "weekend" if weekend_day else "weekday"
        if (name, day) in PARK_RIDES:
            ride_end = hhmm(minutes(bb) + 60)
            out = [block(bb, ride_end, "TT_Ride_%s_%s" % (name, day)), block(ride_end, ee, "TT_Weekend_" + name)]
            what = "weekend, a ride first"
        sets["AISet_Town_%s_%s" % (name, day)] = {
            "setumei": "%s, %s" % (name, what),
            "blocks": [block("00:00", bb, "TT_Home_" + name)] + out + [block(ee, "24:00", "TT_Home_" + name)]}

doc = {
    "note": "Written by tools/make_timetables.py; edit that and run it again.",
    "templates": templates,
    "sets": sets,
}
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
path = os.path.join(root, "data", "people", "timetables.json")
if "--check" in sys.argv[1:]:
    # The checked-in file must hold what this script writes (key order aside).
    with open(path, encoding="utf-8") as f:
        held = json.load(f)
    if held != json.loads(json.dumps(doc)):
        for section in ("templates", "sets"):
            for k in sorted(set(held.get(section, {})) ^ set(doc[section])):
                print("only in one of the two: %s %s" % (section, k))
            for k in sorted(set(held.get(section, {})) & set(doc[section])):
                if held[section][k] != json.loads(json.dumps(doc[section][k])):
                    print("differs: %s %s" % (section, k))
        print("%s does not match tools/make_timetables.py: edit the script and run it" % os.path.relpath(path, root))
        sys.exit(1)
    print("%s matches tools/make_timetables.py" % os.path.relpath(path, root))
    sys.exit(0)
os.makedirs(os.path.dirname(path), exist_ok=True)
with open(path, "w", encoding="utf-8") as f:
    f.write("{\n")
    f.write('  "note": %s,\n' % json.dumps(doc["note"]))
    for section in ("templates", "sets"):
        f.write('  "%s": {\n' % section)
        items = list(doc[section].items())
        for i, (k, v) in enumerate(items):
            f.write("    %s: %s%s\n" % (json.dumps(k), json.dumps(v, ensure_ascii=False), "," if i + 1 < len(items) else ""))
        f.write("  }%s\n" % ("," if section == "templates" else ""))
    f.write("}\n")
print("%d templates, %d sets -> %s" % (len(templates), len(sets), os.path.relpath(path, root)))
