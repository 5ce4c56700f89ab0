// velkar-core.mjs: the calculator's core, the same calculation as the
// desktop program's, bit for bit, for pages and tools.
//
//   const core = await (await import('./velkar-core.mjs')).default();
//   core.simulate(['500', '15', '40', '2.375', '35'], '0').caption; // '6,675'
//
// One default() gives a core for any number of calls; each call is
// independent of the others and returns at once. The core object carries
// the loader's own keys too; those below are its face. Figures are 万円, the rate
// % a year, the period whole years. A wrong kind of argument throws a
// TypeError, a number the arithmetic cannot take a RangeError.

/**
 * The five box texts, in the window's order: own funds (txtDeposit),
 * monthly repayment (txtPayMon), repayment at each of two yearly bonuses
 * (txtPayBns), rate (txtKinri), period (txtPayTrm). Any characters; each is
 * read as the window's box reads it.
 */
export type BoxTexts = [string, string, string, string, string];

/** What one calculate command leaves on a window that keeps every text whole. */
export interface SimulateAnswer {
  /** The five texts as written back, in the order of BoxTexts. */
  texts: BoxTexts;
  /** The warning of the first figure out of range, or null. */
  warning: string | null;
  /** The box given the focus (the failing one's name, as in boxes()), or null. */
  focus: string | null;
  /** [start, length] of the selection in that box (its whole text), or null. */
  selection: [number, number] | null;
  /** The result's caption: the price ("6,675"), or captionBefore after a warning. */
  caption: string;
}

/** Purchase costs of a share of the price, paid on top of it. */
export interface CostsAnswer {
  warning: string | null;
  /** The price as the window shows it (whole 万円), or null after a warning. */
  price: number | null;
  /** What own funds plus the loan buy with the costs paid too:
   *  floor(X ÷ (1 + percent ÷ 100)) from the exact untruncated price X. */
  afterCosts: number | null;
  /** price − afterCosts. */
  costs: number | null;
}

/** The share of an income that goes to repayments (返済負担率). */
export interface IncomeRatioAnswer {
  warning: string | null;
  /** 12 × monthly + 2 × bonus, 万円, exact, from the figures as written back ("215.6"). */
  yearly: string | null;
  /** yearly ÷ income × 100, rounded half up to one decimal ("35.9"). */
  percent: string | null;
  /** The public fixed-rate loan's limit, %, for that income (incomeLimits()). */
  limit: number | null;
  /** Whether the exact ratio, before rounding, is at most the limit. */
  within: boolean | null;
}

/** One calculate command's answer for every rate (rows) and period (columns). */
export interface TableAnswer {
  /** The warning of the first cell with a figure out of range (rows first,
   *  each cell's figures in the window's order), or null. */
  warning: string | null;
  /** Each rate and period as its box writes it back. */
  rates: string[];
  periods: string[];
  /** prices[row][column]: whole 万円 as the window shows them, or the price
   *  after costs when a percent is given; null after a warning. */
  prices: number[][] | null;
}

export interface Core {
  /** The calculate command (計算) on these texts; the result label held captionBefore ('' when left out). */
  simulate(texts: BoxTexts, captionBefore?: string): SimulateAnswer;
  /** The price with purchase costs of `percent` % (0 or more) on top. */
  costs(texts: BoxTexts, percent: number | string): CostsAnswer;
  /** The repayments against a yearly income of `income` 万円 (above 0), and the public loan's verdict. */
  incomeRatio(texts: BoxTexts, income: number | string): IncomeRatioAnswer;
  /** The public loan's limits: from `income` 万円 a year, at most `percent` %. */
  incomeLimits(): { income: number; percent: number }[];
  /** Prices for own funds, monthly and bonus repayments (`funds`, texts as
   *  in BoxTexts), at each rate and period, each a text read as its box
   *  reads it; with `percent`, after costs as costs() gives them. */
  table(funds: [string, string, string], rates: string[], periods: string[], percent?: number | string | null): TableAnswer;
  /** The five boxes' names, in the order of BoxTexts. */
  boxes(): string[];
  /** The product's title: the window's caption and every warning's title. */
  title(): string;
}

/** Makes a core. A decimal given as a number is taken at its shortest
 *  digits, as JavaScript writes it; as a text it may use the full-width
 *  digits, point and minus of a Japanese input method, and nothing else. */
export default function createCore(): Promise<Core>;
