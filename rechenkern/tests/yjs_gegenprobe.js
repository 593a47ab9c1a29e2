// Outside reference for the sheet's shared text state: answers with what the
// public Yjs library makes of the kernel's states, and makes states of its own
// for the kernel to read. Reads one JSON request from stdin, writes JSON.
'use strict'
const Y = require('yjs')

const hex = (u8) => Buffer.from(u8).toString('hex')
const bytes = (h) => new Uint8Array(Buffer.from(h, 'hex'))

// A small deterministic generator, so that a failing case can be repeated.
const zufall = (seed) => () => {
  seed = (seed * 1103515245 + 12345) % 2147483648
  return seed / 2147483648
}

// Everything a document holds, in a form that can be compared as JSON.
const beschreibe = (doc) => JSON.stringify({
  text: doc.getText('text').toDelta(),
  urheber: doc.getMap('urheber').toJSON(),
  weiteres: doc.getMap('weiteres').toJSON(),
  liste: doc.getArray('liste').toJSON(),
  xml: doc.getXmlFragment('xml').toString()
}, (k, v) => (typeof v === 'bigint' ? v.toString() : v instanceof Uint8Array ? Array.from(v) : v))

const eingabe = JSON.parse(require('fs').readFileSync(0, 'utf8'))
let antwort

if (eingabe.was === 'lies') {
  // Apply the given states in order; report text, map and the re-encoded state.
  const doc = new Y.Doc()
  for (const s of eingabe.staende) Y.applyUpdate(doc, bytes(s))
  antwort = {
    text: doc.getText('text').toString(),
    urheber: doc.getMap('urheber').toJSON(),
    stand: hex(Y.encodeStateAsUpdate(doc)),
    schnappschuss: hex(Y.encodeSnapshot(Y.snapshot(doc))),
    wartet: doc.store.pendingStructs !== null || doc.store.pendingDs !== null,
    beschreibung: beschreibe(doc)
  }
} else if (eingabe.was === 'szenario') {
  // Several devices edit one text concurrently and exchange some updates.
  const r = zufall(eingabe.seed)
  const basis = new Y.Doc()
  basis.clientID = 1
  basis.getText('text').insert(0, 'Anfang der Arbeit.')
  const docs = []
  for (let i = 0; i < 4; i++) {
    const d = new Y.Doc()
    d.clientID = 20 - i * 3 // not in the order of the list
    Y.applyUpdate(d, Y.encodeStateAsUpdate(basis))
    docs.push(d)
  }
  const zeichen = ['Pflege', ' ', 'ü', 'x', '\n', 'Studie']
  for (let zug = 0; zug < (eingabe.zuege || 12); zug++) {
    const d = docs[Math.floor(r() * docs.length)]
    const t = d.getText('text')
    if (r() < 0.35 && t.length > 0) {
      const p = Math.floor(r() * t.length)
      t.delete(p, Math.min(t.length - p, 1 + Math.floor(r() * 5)))
    } else {
      t.insert(Math.floor(r() * (t.length + 1)), zeichen[Math.floor(r() * zeichen.length)])
    }
    if (r() < 0.2) {
      const e = docs[Math.floor(r() * docs.length)]
      Y.applyUpdate(e, Y.encodeStateAsUpdate(d))
    }
  }
  const alle = new Y.Doc()
  for (const d of docs) Y.applyUpdate(alle, Y.encodeStateAsUpdate(d))
  // An update of the first device that lacks what the second already has.
  const ohne = Y.encodeStateAsUpdate(docs[0], Y.encodeStateVector(basis))
  antwort = {
    staende: docs.map((d) => hex(Y.encodeStateAsUpdate(d))),
    text: alle.getText('text').toString(),
    basis: hex(Y.encodeStateAsUpdate(basis)),
    ohneBasis: hex(ohne),
    basisText: basis.getText('text').toString(),
    ersterText: docs[0].getText('text').toString()
  }
}
else if (eingabe.was === 'alleArten') {
  // A document with every kind of content, written by two clients, with
  // deletions inside and of nested types.
  const doc = new Y.Doc()
  doc.clientID = 77
  const t = doc.getText('text')
  t.insert(0, 'Fett und normal \u{1F600} Ende')
  t.format(0, 4, { bold: true })
  t.insertEmbed(5, { bild: 'a.png' })
  t.delete(9, 3)
  doc.getMap('urheber').set('77', 'person-77')
  const w = doc.getMap('weiteres')
  w.set('zahl', 42)
  w.set('negativ', -7)
  w.set('gross', 2 ** 40)
  w.set('bruch', 1.5)
  w.set('wahr', true)
  w.set('nichts', null)
  w.set('gross2', 123456789012n)
  w.set('objekt', { a: [1, 'zwei', { drei: false }], b: 'ä' })
  w.set('bytes', new Uint8Array([1, 2, 250]))
  w.set('unterdokument', new Y.Doc({ guid: 'unter-1' }))
  const innen = new Y.Map()
  w.set('innen', innen)
  innen.set('x', 'y')
  const weg = new Y.Array()
  w.set('weg', weg)
  weg.push(['a', 'b'])
  w.delete('weg')
  w.set('zahl', 43)
  const l = doc.getArray('liste')
  l.insert(0, [1, 2, 3, 'vier'])
  l.delete(1, 1)
  const x = doc.getXmlFragment('xml')
  const e = new Y.XmlElement('absatz')
  e.setAttribute('klasse', 'k')
  e.insert(0, [new Y.XmlText('Hallo')])
  x.insert(0, [e, new Y.XmlHook('haken')])
  const zweiter = new Y.Doc()
  zweiter.clientID = 5
  Y.applyUpdate(zweiter, Y.encodeStateAsUpdate(doc))
  zweiter.getText('text').insert(2, 'ZWEI')
  zweiter.getArray('liste').push([{ z: 1 }])
  Y.applyUpdate(doc, Y.encodeStateAsUpdate(zweiter))
  antwort = { stand: hex(Y.encodeStateAsUpdate(doc)), beschreibung: beschreibe(doc), text: t.toString() }
}
process.stdout.write(JSON.stringify(antwort))
