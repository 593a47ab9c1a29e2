// The same document run in citeproc-js, as an outside yardstick for the
// kernel's citation run. Reads the input that zitier_bench wrote, formats the
// whole document (all citations in order, then the bibliography) a number of
// times and prints the time of each run in nanoseconds, one per line.
//
//   node citeproc_lauf.js EINGABE.json LAEUFE
//
// The module folder of the test tools comes in NODE_PATH.
'use strict';

const fs = require('fs');
const path = require('path');
const CSL = require('citeproc');

const [eingabeDatei, laeufeText] = process.argv.slice(2);
const eingabe = JSON.parse(fs.readFileSync(eingabeDatei, 'utf8'));
const laeufe = Number(laeufeText);
const stil = fs.readFileSync(eingabe.stil, 'utf8');

const sprachen = {};
function sprachdatei(code) {
    if (!(code in sprachen)) {
        const datei = path.join(eingabe.sprachordner, `locales-${code}.xml`);
        sprachen[code] = fs.existsSync(datei) ? fs.readFileSync(datei, 'utf8') : false;
    }
    return sprachen[code];
}

// One document: the sources come as text, like the kernel receives them.
function dokument() {
    const quellen = JSON.parse(eingabe.quellen);
    const nachId = new Map(quellen.map((q) => [String(q.id), q]));
    const sys = {
        retrieveLocale: sprachdatei,
        retrieveItem: (id) => nachId.get(String(id)),
    };
    const engine = new CSL.Engine(sys, stil, eingabe.sprache, true);
    engine.opt.development_extensions.wrap_url_and_doi = false;
    const zitate = eingabe.belege.map((b, i) => ({
        citationID: `z${i}`,
        citationItems: b.teile.map((t) => {
            const posten = { id: t.id };
            if (t.seite) {
                posten.locator = t.seite;
                posten.label = 'page';
            }
            return posten;
        }),
        properties: b.prosa ? { noteIndex: 0, mode: 'composite' } : { noteIndex: 0 },
    }));
    const gesetzt = engine.rebuildProcessorState(zitate, 'html');
    const verzeichnis = engine.makeBibliography();
    return gesetzt.length + (verzeichnis ? verzeichnis[1].length : 0);
}

// Warm the engine's code paths first, as the kernel is warm after its first call.
let summe = 0;
for (let i = 0; i < 3; ++i) summe += dokument();
const zeiten = [];
for (let i = 0; i < laeufe; ++i) {
    const anfang = process.hrtime.bigint();
    summe += dokument();
    zeiten.push(process.hrtime.bigint() - anfang);
}
if (summe === 0) process.exit(2);
process.stdout.write(zeiten.map(String).join('\n') + '\n');
