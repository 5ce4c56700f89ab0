// velkar-core.mjs as a tool uses it: loaded by a plain `node`, one core for
// many independent calls, answers as plain values, arguments checked.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

const core = await (await import(pathToFileURL(process.env.VELKAR_CORE).href)).default();
const boxes = core.boxes();
const example = ['500', '15', '40', '2.375', '35'];

test('simulate leaves what the calculate command leaves on the window', () => {
  // failing: the index of the figure whose warning is shown, or null.
  const cases = [
    {texts: example, written: example, failing: null, caption: '6,675'},
    {texts: ['-1', '15', '40', '20', '99'], written: ['-1', '15', '40', '20', '99'], failing: 0},
    {texts: ['500', '1000', '40', '2.375', '35'], written: ['500', '1000', '40', '2.375', '35'], failing: 1},
    {texts: ['500', '15', '10000', '2.375', '35'], written: ['500', '15', '10000', '2.375', '35'], failing: 2},
    {texts: ['', '', '', '', ''], written: ['0', '0', '0', '0', '0'], failing: 3},
    {texts: ['500', '15', '40', '2.375', '9.49'], written: ['500', '15', '40', '2.375', '9'], failing: 4},
    {texts: ['.001', '15', '40', '0.5', '35'], written: ['0.001', '15', '40', '0.5', '35'], failing: 3},
    // Full-width digits and point, blanks, tabs and line feeds, hexadecimal.
    {texts: ['５ ００', '1\t5', '&H28', '２．３７５０\n', ' 35'], written: example, failing: null, caption: '6,675'},
    // Kanji, a surrogate pair, a lone surrogate and NUL end a figure as any
    // other character does.
    {texts: ['自己資金500', '𠮷15', '\ud80040', '2.375\u0000', '35年'], written: ['0', '0', '0', '2.375', '35'],
     failing: null, caption: '0'},
    // Beyond the largest double: the largest, all its digits written back.
    {texts: ['9'.repeat(400), '15', '40', '2.375', '35'],
     written: [BigInt(Number.MAX_VALUE).toString(), '15', '40', '2.375', '35'], failing: 0},
  ];
  for (const c of cases) {
    const answer = core.simulate(c.texts, 'before');
    const failing = c.failing;
    assert.deepEqual(answer, {
      texts: c.written,
      warning: failing === null ? null : answer.warning,
      focus: failing === null ? null : boxes[failing],
      selection: failing === null ? null : [0, c.written[failing].length],
      caption: failing === null ? c.caption : 'before',
    }, JSON.stringify(c.texts));
    assert.equal(failing === null, answer.warning === null);
    assert.deepEqual(Object.keys(answer), ['texts', 'warning', 'focus', 'selection', 'caption']);
  }
});

test('each figure has a warning of its own, and one call keeps nothing for the next', () => {
  const warnings = new Set();
  for (let i = 0; i < boxes.length; ++i) {
    const texts = [...example];
    texts[i] = '-99999';
    warnings.add(core.simulate(texts, '').warning);
    assert.deepEqual(core.simulate(example, '1'), core.simulate(example, '1'));
    assert.equal(core.simulate(example, 'x').warning, null);
  }
  assert.equal(warnings.size, boxes.length);
  assert.ok(![...warnings].includes(null));
  assert.equal(core.simulate(example).caption, '6,675'); // captionBefore may be left out
});

test('the buyer\'s answers', () => {
  assert.deepEqual(core.costs(example, 7), {warning: null, price: 6675, afterCosts: 6239, costs: 436});
  assert.deepEqual(core.costs(example, '７'), core.costs(example, 7)); // as an input method types it
  assert.deepEqual(core.costs(example, 0), {warning: null, price: 6675, afterCosts: 6675, costs: 0});
  assert.deepEqual(core.costs(['500', '15', '40', '20', '35'], 7),
      {warning: core.simulate(['500', '15', '40', '20', '35']).warning, price: null, afterCosts: null, costs: null});

  assert.deepEqual(core.incomeRatio(example, 600),
      {warning: null, yearly: '260', percent: '43.3', limit: 35, within: false});
  // 35 % on the nose is within; the limit is the one for the income.
  const ratioCases = [
    {texts: ['0', '10', '10', '2', '35'], income: '400', yearly: '140', percent: '35.0', limit: 35, within: true},
    {texts: ['0', '10', '10', '2', '35'], income: 399.99, yearly: '140', percent: '35.0', limit: 30, within: false},
    {texts: ['0', '10.3', '0.05', '2', '35'], income: '1000', yearly: '123.7', percent: '12.4', limit: 35,
     within: true},
  ];
  for (const c of ratioCases) {
    assert.deepEqual(core.incomeRatio(c.texts, c.income),
        {warning: null, yearly: c.yearly, percent: c.percent, limit: c.limit, within: c.within}, JSON.stringify(c));
  }
  assert.deepEqual(core.incomeLimits(), [{income: 0, percent: 30}, {income: 400, percent: 35}]);
});

test('a table\'s cells are the calculate command\'s answers', () => {
  const rates = ['1.5', '2', '２．５', '3'];
  const periods = ['25', '30', '35.5'];
  for (const percent of [null, '7']) {
    const table = core.table(['500', '15', '40'], rates, periods, percent);
    assert.equal(table.warning, null);
    assert.deepEqual(table.rates, ['1.5', '2', '2.5', '3']);
    assert.deepEqual(table.periods, ['25', '30', '36']);
    table.prices.forEach((row, r) => row.forEach((price, c) => {
      const costs = core.costs(['500', '15', '40', rates[r], periods[c]], percent ?? 0);
      assert.equal(price, costs.afterCosts, `${rates[r]} ${periods[c]}`);
    }));
  }
  const failing = core.table(['500', '15', '40'], ['2', '11'], ['35', '9']);
  assert.equal(failing.warning, core.simulate(['500', '15', '40', '2', '9']).warning); // rows first
  assert.equal(failing.prices, null);
});

test('a wrong argument is refused by name', () => {
  const refused = [
    [() => core.simulate('500 15 40 2.375 35'), TypeError, /texts/],
    [() => core.simulate(example.slice(1)), TypeError, /texts/],
    [() => core.simulate([500, 15, 40, 2.375, 35]), TypeError, /texts/],
    [() => core.simulate(example, 0), TypeError, /captionBefore/],
    [() => core.costs(example, -1), RangeError, /percent/],
    [() => core.costs(example, '1e5'), RangeError, /percent/],
    [() => core.costs(example, NaN), TypeError, /percent/],
    [() => core.incomeRatio(example, 0), RangeError, /income/],
    [() => core.incomeRatio(example, ' 600'), RangeError, /income/],
    [() => core.table(['500', '15', '40'], [], ['35']), TypeError, /rates/],
    [() => core.table(['500', '15'], ['2'], ['35']), TypeError, /funds/],
  ];
  for (const [call, kind, message] of refused) {
    assert.throws(call, (error) => error instanceof kind && message.test(error.message), String(call));
  }
  assert.equal(core.simulate(example, '').caption, '6,675'); // still whole after them
});
