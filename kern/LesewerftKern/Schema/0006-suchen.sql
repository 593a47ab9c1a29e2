-- Saved searches, their strategy versions and the full run records of the
-- search protocol. Until now `suchlauf` held only the ids that a way into a
-- project names; no writer filled it, so the table is built anew with every
-- column. Times are the library's date text, whose text order is time order.

-- A search stays in the table when deleted (`geloescht` set), so that it can
-- be restored and its runs keep their version; it goes with its project.
CREATE TABLE suche (
  id TEXT PRIMARY KEY NOT NULL,
  projekt_id TEXT NOT NULL REFERENCES projekt (id) ON DELETE CASCADE,
  titel TEXT NOT NULL,
  entwurf TEXT NOT NULL,
  erstellt TEXT NOT NULL,
  geaendert TEXT NOT NULL,
  dienste TEXT NOT NULL DEFAULT '',
  geloescht TEXT,
  nachgesehen TEXT,
  neue_treffer INTEGER NOT NULL DEFAULT 0,
  neue_arten TEXT
);
CREATE INDEX suche_projekt ON suche (projekt_id, geaendert);

-- The numbers of a search's versions only grow.
CREATE TABLE suchfassung (
  id TEXT PRIMARY KEY NOT NULL,
  suche_id TEXT NOT NULL REFERENCES suche (id) ON DELETE CASCADE,
  nummer INTEGER NOT NULL,
  strategie TEXT NOT NULL,
  erstellt TEXT NOT NULL,
  UNIQUE (suche_id, nummer)
);

DROP TABLE suchlauf;

-- One row per service and run. Hand searches and searches run outside have
-- no version (`suchfassung_id` NULL); their writers leave the limits line,
-- the dropped parts and the last three counts to the defaults.
CREATE TABLE suchlauf (
  id TEXT PRIMARY KEY NOT NULL,
  projekt_id TEXT NOT NULL REFERENCES projekt (id) ON DELETE CASCADE,
  suchfassung_id TEXT REFERENCES suchfassung (id) ON DELETE SET NULL,
  art TEXT NOT NULL,
  dienst TEXT NOT NULL,
  zeitpunkt TEXT NOT NULL,
  gesendet TEXT NOT NULL,
  eingrenzung TEXT NOT NULL DEFAULT '',
  weggefallen TEXT NOT NULL DEFAULT '',
  treffer INTEGER NOT NULL,
  neu INTEGER NOT NULL,
  schon_da INTEGER NOT NULL,
  dubletten INTEGER NOT NULL,
  ohne_titel INTEGER NOT NULL DEFAULT 0,
  aus_papierkorb INTEGER NOT NULL DEFAULT 0,
  abgewaehlt INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX suchlauf_projekt ON suchlauf (projekt_id, zeitpunkt);
CREATE INDEX suchlauf_fassung ON suchlauf (suchfassung_id);
