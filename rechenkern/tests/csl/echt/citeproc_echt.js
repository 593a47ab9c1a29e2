// citeproc-js's side of the comparison on real material: renders the sources
// the kernel read from real .bib files, for every style and language of the
// input, as a bibliography and as a document of citations, and writes the
// HTML of each entry and citation.
//
//   node citeproc_echt.js EINGABE.json AUSGABE.json [STIL.csl]
//
// With a style given, only that style (the test runs one process per style).
//
// The module folder of the test tools comes in NODE_PATH.
'use strict';

const fs = require('fs');
const path = require('path');
const CSL = require('citeproc');

const [eingabeDatei, ausgabeDatei, nurStil] = process.argv.slice(2);
const eingabe = JSON.parse(fs.readFileSync(eingabeDatei, 'utf8'));

const sprachen = {};
function sprachdatei(code) {
    if (!(code in sprachen)) {
        const datei = path.join(eingabe.sprachordner, `locales-${code}.xml`);
        sprachen[code] = fs.existsSync(datei) ? fs.readFileSync(datei, 'utf8') : false;
    }
    return sprachen[code];
}

const nachId = new Map(eingabe.quellen.map((q) => [String(q.id), q]));
const ergebnis = {};
for (const stilPfad of nurStil ? [nurStil] : eingabe.stile) {
    const stil = fs.readFileSync(stilPfad, 'utf8');
    const name = path.basename(stilPfad, '.csl');
    ergebnis[name] = {};
    for (const sprache of eingabe.sprachen) {
        const sys = { retrieveLocale: sprachdatei, retrieveItem: (id) => nachId.get(String(id)) };
        const neu = () => {
            const e = new CSL.Engine(sys, stil, sprache, true);
            e.opt.development_extensions.wrap_url_and_doi = false;
            return e;
        };
        // The bibliography of all sources.
        const tb = Date.now();
        let engine = neu();
        engine.updateItems(eingabe.quellen.map((q) => String(q.id)));
        // A style without a bibliography (some note styles) has citations only.
        const bib = engine.makeBibliography();
        const verzeichnis = bib ? bib[0].entry_ids.map((ids, i) => [String(ids[0]), bib[1][i]]) : [];
        // The document: its citations in order, with note numbers.
        engine = neu();
        const zitate = eingabe.zitate.map((z, i) => ({
            citationID: `z${i}`,
            citationItems: z.map((t) => (t.locator ? { id: t.id, locator: t.locator, label: 'page' } : { id: t.id })),
            properties: { noteIndex: i + 1 },
        }));
        const t0 = Date.now();
        const gesetzt = engine.rebuildProcessorState(zitate, 'html');
        if (process.env.CSL_ZEIT) process.stderr.write(`${name} ${sprache}: bib ${t0 - tb} ms, cit ${Date.now() - t0} ms\n`);
        ergebnis[name][sprache] = { verzeichnis, zitate: gesetzt.map((g) => g[2]) };
    }
}
fs.writeFileSync(ausgabeDatei, JSON.stringify(ergebnis));
