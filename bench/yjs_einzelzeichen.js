// The same 100,000 single-character edits as bench/urheber_einzelzeichen.cpp,
// with the Yjs library (a test tool, never part of the product).
const Y = require('yjs');
const doc = new Y.Doc();
doc.clientID = 7;
const text = doc.getText('text');
for (let i = 0; i < 100000; i++) {
  const stelle = Number((BigInt(i) * 7919n) % BigInt(i + 1));
  text.insert(stelle, String.fromCharCode(97 + (i % 26)));
}
console.log(Y.encodeStateAsUpdate(doc).length);
