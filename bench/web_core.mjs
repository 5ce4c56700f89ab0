// velkar-core.mjs in one Node process: the time its import and default()
// take (the first in this process), then the median time of a calculate
// command (the start-up figures) over rounds of 1,000 calls.
// Usage: node bench/web_core.mjs MODULE
import { performance } from 'node:perf_hooks';
import { pathToFileURL } from 'node:url';

const start = performance.now();
const core = await (await import(pathToFileURL(process.argv[2]).href)).default();
const loaded = performance.now() - start;

const figures = ['500', '15', '40', '2.375', '35'];
const rounds = [];
for (let round = 0; round < 21; ++round) {
  const begin = performance.now();
  for (let i = 0; i < 1000; ++i) {
    core.simulate(figures, '0');
  }
  rounds.push((performance.now() - begin) / 1000);
}
rounds.sort((a, b) => a - b);
console.log(`load ${loaded.toFixed(1)} ms, simulate ${(rounds[10] * 1000).toFixed(1)} µs a call (median of 21 rounds)`);
