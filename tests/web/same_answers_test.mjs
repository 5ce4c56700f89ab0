// velkar-core.mjs answers as the desktop does, bit for bit: the same texts
// written back, the same warning, focus, selection and price, the same
// costs and income ratios, for a table of figures (every warning among them)
// and for many random texts. The desktop's answers come from its own build
// (desktop_answers.cpp).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

const core = await (await import(pathToFileURL(process.env.VELKAR_CORE).href)).default();

// Each text as its UTF-16 code units, four hexadecimal digits apiece.
function hex(text) {
  let units = '';
  for (let i = 0; i < text.length; ++i) {
    units += text.charCodeAt(i).toString(16).padStart(4, '0');
  }
  return units;
}

// The desktop's answers to [what, five texts, last] cases, in order.
function desktop(cases) {
  const input = cases.map(([what, texts, last]) => [what, ...texts, last].map((field, i) =>
    i === 0 ? field : hex(field)).join('\t')).join('\n') + '\n';
  const run = spawnSync(process.env.VELKAR_DESKTOP_ANSWERS, {input, maxBuffer: 1 << 28, encoding: 'utf8'});
  assert.equal(run.status, 0, `desktop_answers: ${run.error ?? run.stderr}`);
  const lines = run.stdout.trimEnd().split('\n');
  assert.equal(lines.length, cases.length);
  return lines.map((line) => JSON.parse(line));
}

// The module's answer; null where it refuses the decimal (a RangeError).
function module(what, texts, last) {
  if (what === 'simulate') {
    return core.simulate(texts, last);
  }
  try {
    return what === 'costs' ? core.costs(texts, last) : core.incomeRatio(texts, last);
  } catch (error) {
    if (error instanceof RangeError) {
      return null;
    }
    throw error;
  }
}

function expectSame(cases) {
  const expected = desktop(cases);
  cases.forEach(([what, texts, last], i) => {
    assert.deepEqual(module(what, texts, last), expected[i], `${what} ${JSON.stringify(texts)} ${JSON.stringify(last)}`);
  });
  return expected;
}

const example = ['500', '15', '40', '2.375', '35'];

test('a table of figures, every warning among them', () => {
  const figures = [
    example,
    ['0', '0', '0', '1', '10'], ['9999', '999', '9999', '1', '50'], ['9999', '999', '9999', '10', '50'],
    ['0', '999', '9999', '10', '10'], ['1', '10', '0', '10', '10'], ['0.5', '0', '0', '1', '10'],
    ['0500', '15.0', '40', '2.3750', '34.5'], ['500', '15', '40', '2.375', '50.5'], ['500', '15', '40', '2.375', '9.5'],
    // Each figure just outside its range, below and above: every warning.
    ['-0.001', '15', '40', '2.375', '35'], ['10000', '15', '40', '2.375', '35'],
    ['500', '-1', '40', '2.375', '35'], ['500', '999.01', '40', '2.375', '35'],
    ['500', '15', '-0.5', '2.375', '35'], ['500', '15', '9999.5', '2.375', '35'],
    ['500', '15', '40', '0.99', '35'], ['500', '15', '40', '10.01', '35'],
    ['500', '15', '40', '2.375', '9.49'], ['500', '15', '40', '2.375', '51'],
    ['-1', '1000', '10000', '20', '99'], ['', '', '', '', ''],
    // What a box may hold: full-width forms, blanks, line feeds, other radixes,
    // kanji, surrogates, NUL, long and huge and tiny numbers.
    ['５００', '１５．０', '－４０', '２．３７５', '３５'], ['5 00', '1\t5', '4\n0', '2.3\u300075', ' 35 '],
    ['&H1F4', '&O17', '&h28', '&HFFF', '&H23'], ['12ab', '1,5', '1.5.3', '1e5', '3d5'],
    ['自己資金', '𠮷', '\ud800', '2.375\u0000', '35年'], ['+500', '- 15', '.5', '7.', '-0'],
    ['9'.repeat(400), '15', '40', '2.375', '35'], ['0.' + '0'.repeat(400) + '1', '15', '40', '2.375', '35'],
    ['9007199254740993', '15', '40', '2.375', '35'], ['500', '0.1000000000000000055511151231257827', '40', '1.1', '35'],
    ['500', '15', '40', '1.000000000000000000001', '10'], ['500', '15', '40', '9.999999999999999999', '50'],
  ];
  const cases = [];
  for (const texts of figures) {
    cases.push(['simulate', texts, '6,675'], ['costs', texts, '7'], ['ratio', texts, '600']);
  }
  for (const given of ['0', '20', '3.5', '０．５', '-1', 'abc', '100000000000000000000.000000001']) {
    cases.push(['costs', example, given], ['ratio', example, given]);
  }
  const answers = expectSame(cases);
  const warnings = new Set(answers.filter((answer) => answer?.warning).map((answer) => answer.warning));
  assert.equal(warnings.size, core.boxes().length, 'every figure\'s warning is in the table');
});

// A generator of the same texts on every run.
function random(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

test('random texts', () => {
  const next = random(20270103);
  const pick = (items) => items[Math.floor(next() * items.length)];
  const digits = (count) => Array.from({length: count}, () => pick('0123456789')).join('');
  // Mostly plausible figures around each box's range, some noise.
  const pieces = [
    () => digits(1 + Math.floor(next() * 4)),
    () => `${digits(1 + Math.floor(next() * 3))}.${digits(1 + Math.floor(next() * 20))}`,
    () => digits(1 + Math.floor(next() * 25)),
    () => `.${digits(1 + Math.floor(next() * 30))}`,
    () => pick(['-', '+', '－', ' ', '\t', '\n', '\u3000', '.', '．', '&H', '&O', 'e', 'x', '年', '𠮷', '\ud83d', '０', '９']),
  ];
  const text = () => {
    let built = '';
    const parts = 1 + Math.floor(next() * 3);
    for (let i = 0; i < parts; ++i) {
      built += pick(pieces)();
    }
    return built;
  };
  const cases = [];
  for (let i = 0; i < 20000; ++i) {
    const texts = [text(), text(), text(), text(), text()];
    if (next() < 0.6) {
      // In range more often: the rate and period the boxes accept.
      texts[3] = (1 + next() * 9).toFixed(Math.floor(next() * 6));
      texts[4] = String(10 + Math.floor(next() * 41));
    }
    cases.push(['simulate', texts, pick(['0', '6,675', '', '前の答え'])]);
    if (i % 10 === 0) {
      cases.push(['costs', texts, (next() * 20).toFixed(Math.floor(next() * 4))],
          ['ratio', texts, (1 + next() * 2000).toFixed(Math.floor(next() * 3))]);
    }
  }
  const answers = expectSame(cases);
  assert.ok(answers.filter((answer) => answer?.warning === null).length > 5000, 'many prices among them');
});
