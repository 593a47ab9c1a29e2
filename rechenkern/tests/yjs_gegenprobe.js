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
    wartet: doc.store.pendingStructs !== null || doc.store.pendingDs !== null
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
process.stdout.write(JSON.stringify(antwort))
