// Renders the comparison corpus (quellen.json, dokument.json) in the five
// built-in citation styles, in German and in English, with citeproc-js, and
// writes what it renders, unchanged, as the reference files beside this
// script. The kernel's test compares its own output with them.
//
//   NODE_PATH=build/testwerkzeuge/node_modules node rechenkern/tests/csl/vergleich/erzeuge.js
//
// Run again only when the corpus, the styles package or citeproc's pinned
// version changes; the files are committed.
'use strict';

const fs = require('fs');
const path = require('path');
const CSL = require('citeproc');

const ORDNER = __dirname;
const STILE = '/usr/share/citation-style-language/styles';
const SPRACHEN = '/usr/share/citation-style-language/locales';

// The five built-in styles, by the files that stand in for them.
const STILNAMEN = [
    'apa',
    'deutsche-gesellschaft-fur-psychologie',
    'vancouver',
    'harvard-cite-them-right',
    'chicago-fullnote-bibliography',
];
const SPRACHCODES = ['de-DE', 'en-US'];

const quellen = JSON.parse(fs.readFileSync(path.join(ORDNER, 'quellen.json'), 'utf8'));
const dokument = JSON.parse(fs.readFileSync(path.join(ORDNER, 'dokument.json'), 'utf8'));
const nachId = new Map(quellen.map((q) => [q.id, q]));
const ids = quellen.map((q) => q.id);

const sys = {
    retrieveLocale(code) {
        const datei = path.join(SPRACHEN, `locales-${code}.xml`);
        return fs.existsSync(datei) ? fs.readFileSync(datei, 'utf8') : false;
    },
    retrieveItem: (id) => nachId.get(id),
};

function motor(stil, sprache) {
    const m = new CSL.Engine(sys, stil, sprache, true);
    m.opt.development_extensions.wrap_url_and_doi = false;
    return m;
}

function verzeichnis(m) {
    const b = m.makeBibliography();
    if (!b) return [];
    return b[1].map((html, i) => ({ id: b[0].entry_ids[i][0], html }));
}

// One citation per request, numbered as notes in order.
// A citation in the sentence is citeproc's composite mode, in author-date
// styles; numeric and note styles have no such form there and render it as
// any other citation.
function zitate(m, anfragen, imSatz = []) {
    const z = anfragen.map((teile, i) => ({
        citationID: `z${i}`,
        citationItems: teile,
        properties: imSatz[i] ? { noteIndex: i + 1, mode: 'composite' } : { noteIndex: i + 1 },
    }));
    return m.rebuildProcessorState(z, 'html').map((r) => r[2]);
}

for (const name of STILNAMEN) {
    const stil = fs.readFileSync(path.join(STILE, `${name}.csl`), 'utf8');
    for (const sprache of SPRACHCODES) {
        const ergebnis = { stil: name, sprache };

        // Every source cited once in list order, then the bibliography.
        let m = motor(stil, sprache);
        ergebnis.belege_im_verzeichnis = zitate(m, ids.map((id) => [{ id }]));
        m = motor(stil, sprache);
        m.updateItems(ids);
        ergebnis.literaturverzeichnis = verzeichnis(m);

        // The document: its citations in order, then the cited works.
        m = motor(stil, sprache);
        const anfragen = dokument.map((b) =>
            b.teile.map((t) => (t.fundstelle ? { id: t.kennung, locator: t.fundstelle, label: 'page' } : { id: t.kennung })),
        );
        const autorJahr = /citation-format="author-date"/.test(stil);
        const imSatz = dokument.map((b) => autorJahr && b.form === 'ImSatz' && b.teile.length === 1);
        ergebnis.dokument = { belege: zitate(m, anfragen, imSatz), verzeichnis: verzeichnis(m) };

        fs.writeFileSync(path.join(ORDNER, `${name}.${sprache}.json`), JSON.stringify(ergebnis, null, 1) + '\n');
    }
}
