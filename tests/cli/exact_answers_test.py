"""The buyer's answers beside the price, against exact rational arithmetic.

velkar --calculate's purchase costs, yearly repayment, repayment-to-income
ratio and its verdict, its loan details (--details) and the lenders' way of
counting the bonus (--bonus half-yearly) are checked against a model written
here with Python's fractions, independently of the program: over random
decimal inputs, short and long, and over cases built exactly on each limit
and on each rounding tie. The price itself is modelled in binary doubles, in
the calculate command's own order, since that order is fixed.
Usage: exact_answers_test.py PROGRAM
"""

import concurrent.futures
import decimal
import os
import random
import subprocess
import sys
from fractions import Fraction
from math import floor

PROGRAM = sys.argv[1]
LIMITS = [(0, 30), (400, 35)]  # from an income of 万円 a year, at most percent


def plain(value):
    """A Fraction with a finite decimal expansion, as the shortest plain text."""
    negative = value < 0
    value = abs(value)
    places = 0
    while (value * 10**places).denominator != 1:
        places += 1
        assert places < 2000, value
    digits = str((value * 10**places).numerator).rjust(places + 1, "0")
    text = digits[: len(digits) - places] + ("." + digits[len(digits) - places :] if places else "")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return ("-" if negative and text != "0" else "") + text


def written_back(x):
    """The shortest plain decimal that reads back as the double x."""
    if x == 0:
        return "0"
    text = format(decimal.Decimal(repr(x)), "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def calc_debt(rate, payment, months):
    growth = 1.0
    for _ in range(months):
        growth = growth * (1.0 + rate / 100.0)
    return (((payment / rate) / growth) * 100.0) * (growth - 1.0)


def grouped(n):
    return f"{n:,}"


def loan(figures, half_yearly):
    """The loan in yen, as doubles in the program's fixed order."""
    _, monthly, bonus, rate = (float(f) for f in figures[:4])
    term = round(float(figures[4]))
    if not half_yearly:
        return calc_debt(rate / 12.0, (monthly * 12.0 + bonus * 2.0) / 12.0 * 10000.0, term * 12)
    # Lenders: the monthly part as the window's with no bonus, and the bonus
    # a loan of its own, every half year at half the annual rate.
    monthly_part = calc_debt(rate / 12.0, (monthly * 12.0 + 0.0 * 2.0) / 12.0 * 10000.0, term * 12)
    return monthly_part + calc_debt(rate / 2.0, bonus * 10000.0, term * 2)


def model(figures, costs=None, income=None, details=False, half_yearly=False):
    """What the program must print for five plain figures in range."""
    deposit, monthly, bonus, rate = (float(f) for f in figures[:4])
    term = round(float(figures[4]))
    yen = loan(figures, half_yearly)
    price = deposit + yen / 10000.0
    whole = floor(price)
    if costs is None:
        lines = [grouped(whole)]
    else:
        after = floor(Fraction(price) / (1 + Fraction(costs) / 100))
        lines = [grouped(after), "諸費用 " + grouped(whole - after)]
    yearly = 12 * Fraction(written_back(monthly)) + 2 * Fraction(written_back(bonus))
    if details:
        shown_loan = floor(Fraction(yen) / 10000)
        total = floor(yearly * term)
        lines += [f"借入可能額 {grouped(shown_loan)}万円", f"総返済額 {grouped(total)}万円",
                  f"利息総額 {grouped(total - shown_loan)}万円"]
    if income is not None:
        share = yearly * 100 / Fraction(income)
        limit = [percent for low, percent in LIMITS if Fraction(income) >= low][-1]
        tenths = floor(share * 10 + Fraction(1, 2))
        shown = f"{tenths // 10}.{tenths % 10}"
        verdict = "以内です。" if share <= limit else "を超えています。"
        income_text = plain(Fraction(income))
        lines += [
            f"返済負担率 {shown}％（年間返済額 {plain(yearly)}万円 ÷ 年収 {income_text}万円）",
            "公的な固定金利ローンの基準（年収400万円未満は30％まで、400万円以上は35％まで）では、"
            f"年収{income_text}万円の上限{limit}％{verdict}",
            "実際には、金融機関がそれぞれの審査金利と基準で審査します。",
        ]
    if half_yearly:
        spread = floor(deposit + loan(figures, False) / 10000.0)
        difference = spread - whole
        comparison = (f"より {grouped(difference)}万円少なくなります。" if difference > 0 else
                      f"より {grouped(-difference)}万円多くなります。" if difference < 0 else "と同じです。")
        said = "（諸費用と借入可能額もこの計算によります）" if costs is not None or details else ""
        lines.append(f"ボーナス払いは、金融機関と同じく半年ごとの返済として計算しました{said}。価格は {grouped(whole)}"
                     f"万円で、ボーナス払いを12か月に均すウィンドウの計算の {grouped(spread)}万円{comparison}")
    return "".join(line + "\n" for line in lines)


def run(case):
    figures, costs, income, details, half_yearly = case
    args = [PROGRAM, "--calculate", *figures]
    if costs is not None:
        args += ["--costs", costs]
    if income is not None:
        args += ["--income", income]
    if details:
        args += ["--details"]
    if half_yearly:
        args += ["--bonus", "half-yearly"]
    done = subprocess.run(args, capture_output=True, env=ENVIRONMENT)
    return case, done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


ENVIRONMENT = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
rng = random.Random(20261215)


def decimal_text(low, high, places):
    """A random decimal from low to high with up to `places` decimals."""
    scale = 10 ** rng.randint(0, places)
    return plain(Fraction(rng.randint(low * scale, high * scale), scale))


def long_decimal(low, high):
    """A decimal of 20 to 40 significant digits, or a tiny one."""
    if rng.random() < 0.2:
        return "0." + "0" * rng.randint(15, 320) + str(rng.randint(1, 10**rng.randint(1, 20)))
    digits = rng.randint(20, 40)
    return plain(low + Fraction(rng.randint(0, (high - low) * 10**digits), 10**digits))


def base():
    return [decimal_text(0, 9999, 2), decimal_text(0, 999, 1), decimal_text(0, 9999, 0), decimal_text(1, 10, 3),
            str(rng.randint(10, 50))]


cases = []
# Random decimals: costs and income as a user types them, then long ones.
for _ in range(400):
    cases.append((base(), decimal_text(0, 20, 2), decimal_text(1, 3000, rng.choice([0, 0, 1, 2]))))
for _ in range(150):
    figures = base()
    figures[1], figures[2] = long_decimal(0, 999), long_decimal(0, 9999)
    cases.append((figures, long_decimal(0, 20), long_decimal(1, 3000)))

# On each limit: monthly in 0.1万 steps, bonus in 5万 steps, and an income
# that puts the ratio exactly at the limit of its band.
for low, percent in LIMITS:
    built = 0
    while built < 120:
        monthly = Fraction(rng.randint(10, 400), 10)
        bonus = Fraction(5 * rng.randint(0, 30))
        yearly = 12 * monthly + 2 * bonus
        income = yearly * 100 / percent
        band = [p for lo, p in LIMITS if income >= lo][-1]
        if income.denominator not in (1, 10, 100) or band != percent:
            continue
        figures = ["500", plain(monthly), plain(bonus), "2.375", "35"]
        cases.append((figures, None, plain(income)))
        # and a hair either side of it
        cases.append((figures, None, plain(income - Fraction(1, 10**6))))
        cases.append((figures, None, plain(income + Fraction(1, 10**6))))
        built += 1
# The ratio exactly on a rounding tie (x.x5 %).
for _ in range(150):
    monthly = Fraction(rng.randint(10, 400), 10)
    bonus = Fraction(5 * rng.randint(0, 30))
    yearly = 12 * monthly + 2 * bonus
    share = Fraction(2 * rng.randint(100, 1200) + 1, 20)  # an odd number of twentieths
    income = yearly * 100 / share
    if income.denominator in (1, 2, 4, 5, 8, 10, 20, 25, 50, 100) and income > 0:
        cases.append((["500", plain(monthly), plain(bonus), "2.375", "35"], None, plain(income)))
# Costs that divide exactly: whole own funds, no loan, whole percentages,
# so that floor(funds ÷ (1 + p ÷ 100)) is a whole number on the nose.
for _ in range(300):
    percent = rng.randint(0, 20)
    kept = rng.randint(1, 9999 * 100 // (100 + percent))
    funds = Fraction(kept * (100 + percent), 100)
    if funds.denominator == 1:
        cases.append(([plain(funds), "0", "0", str(rng.randint(1, 10)), str(rng.randint(10, 50))], str(percent), None))
# Prices within a hair of a whole 万円 after costs, and both ends of costs.
for _ in range(100):
    figures = base()
    cases.append((figures, rng.choice(["0", "20", "0.0", "20.000", "19.999999999999999999999"]), None))

cases = [case + (False, False) for case in cases]
# The loan's details and the lenders' bonus, alone and with costs and income.
for _ in range(300):
    figures = base()
    costs = rng.choice([None, decimal_text(0, 20, 2)])
    income = rng.choice([None, decimal_text(1, 3000, 1)])
    cases.append((figures, costs, income, rng.random() < 0.7, rng.random() < 0.7))
# No bonus: both ways must agree.
for _ in range(30):
    figures = base()
    figures[2] = "0"
    cases.append((figures, None, None, True, True))

failures = []
with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
    for case, code, out, err in pool.map(run, cases):
        figures, costs, income, details, half_yearly = case
        expected = model(figures, costs, income, details, half_yearly)
        if code != 0 or out != expected or err:
            failures.append(f"{figures} --costs {costs} --income {income} details={details} "
                            f"half-yearly={half_yearly}: status {code}\nexpected:\n{expected}printed:\n{out}{err}")

# A table counted the lenders' way holds the lenders' price in every cell.
table = subprocess.run([PROGRAM, "--table", "500", "15", "40", "1..10/0.25", "10..50/5", "--bonus", "half-yearly",
                        "--format", "csv"], capture_output=True, env=ENVIRONMENT)
rows = [line.split(",") for line in table.stdout.decode("utf-8").splitlines()]
if table.returncode != 0 or rows[0][0] != "年利＼期間（ボーナス半年払い）":
    failures.append(f"half-yearly table: status {table.returncode}, heading {rows[0][:1]}")
for row in rows[1:]:
    for year, cell in zip(rows[0][1:], row[1:]):
        figures = ["500", "15", "40", row[0], year]
        expected = floor(500.0 + loan(figures, True) / 10000.0)
        if int(cell) != expected:
            failures.append(f"half-yearly table at {row[0]} % and {year} years: {cell}, expected {expected}")

for failure in failures[:10]:
    print("FAIL:", failure)
if failures:
    print(f"{len(failures)} of {len(cases)} cases wrong")
    sys.exit(1)
print(f"{len(cases)} cases exactly as the rational model says")
