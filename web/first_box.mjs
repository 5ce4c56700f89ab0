// Writes the page's start-up box into the page: the box that Load shows
// first, as the window's module itself makes it, so that the page shows it
// before the module has loaded (page.js).
// Usage: node first_box.mjs MODULE PAGE_IN PAGE_OUT
import {readFileSync, writeFileSync} from 'node:fs';
import {pathToFileURL} from 'node:url';

const [module, pageIn, pageOut] = process.argv.slice(2);
const created = await (await import(pathToFileURL(module).href)).default();
const box = JSON.parse(created.ccall('velkar_page_first_box', 'string', [], []));
const escape = (text) => String(text).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;')
    .replace(/\n/g, '&#10;').replace(/\r/g, '&#13;');
const attributes = `data-text="${escape(box.text)}" data-style="${box.style}" data-title="${escape(box.title)}"`;
const page = readFileSync(pageIn, 'utf8');
if (!page.includes('@FIRST_BOX@')) {
  throw new Error(`${pageIn} has no @FIRST_BOX@`);
}
writeFileSync(pageOut, page.replace('@FIRST_BOX@', attributes));
