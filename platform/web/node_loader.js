// Stands before a module of ours, which is one ES module for browsers and
// Node alike. Under Node, the loader that the compiler writes uses the
// CommonJS names `require` and `__dirname`, which an ES module lacks: they are
// made here from the module's own address. In a browser both stay undefined
// and nothing is imported.
const require = typeof process === 'object' && typeof process.versions === 'object' &&
        typeof process.versions.node === 'string' ?
    (await import('node:module')).createRequire(import.meta.url) :
    undefined;
const __dirname = require ? require('node:path').dirname(require('node:url').fileURLToPath(import.meta.url)) : '';
