// The face of velkar-core.mjs (velkar-core.d.ts documents it). The bindings
// take only the kinds of value they declare, so every argument is checked
// here first, with a TypeError or RangeError that names it; the answers are
// plain objects of plain values.

function velkarTexts(value, count, name) {
  if (!Array.isArray(value) || value.length !== count || !value.every((text) => typeof text === 'string')) {
    throw new TypeError(`${name} must be an array of ${count} strings`);
  }
  return value;
}

function velkarAxis(value, name) {
  if (!Array.isArray(value) || value.length === 0 || !value.every((text) => typeof text === 'string')) {
    throw new TypeError(`${name} must be an array of one or more strings`);
  }
  return value;
}

function velkarDecimal(value, name) {
  if (typeof value === 'number' ? !Number.isFinite(value) : typeof value !== 'string') {
    throw new TypeError(`${name} must be a finite number or a decimal text`);
  }
  return value;
}

// An unchecked binding answers null for a decimal it cannot take.
function velkarChecked(answer, name, rule) {
  if (answer === null) {
    throw new RangeError(`${name} must be ${rule}`);
  }
  return answer;
}

var velkarBoxCount;
function velkarBoxTexts(texts) {
  velkarBoxCount ??= Module['boxes']().length;
  return velkarTexts(texts, velkarBoxCount, 'texts');
}

Module['simulate'] = function (texts, captionBefore = '') {
  if (typeof captionBefore !== 'string') {
    throw new TypeError('captionBefore must be a string');
  }
  return Module['uncheckedSimulate'](velkarBoxTexts(texts), captionBefore);
};

Module['costs'] = function (texts, percent) {
  return velkarChecked(
      Module['uncheckedCosts'](velkarBoxTexts(texts), velkarDecimal(percent, 'percent')), 'percent',
      'a decimal of 0 or more');
};

Module['incomeRatio'] = function (texts, income) {
  return velkarChecked(
      Module['uncheckedIncomeRatio'](velkarBoxTexts(texts), velkarDecimal(income, 'income')), 'income',
      'a decimal above 0');
};

Module['table'] = function (funds, rates, periods, percent = null) {
  return velkarChecked(
      Module['uncheckedTable'](
          velkarTexts(funds, 3, 'funds'), velkarAxis(rates, 'rates'), velkarAxis(periods, 'periods'),
          percent === null ? null : velkarDecimal(percent, 'percent')),
      'percent', 'a decimal of 0 or more');
};
