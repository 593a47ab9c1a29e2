-- The library's tables of projects, sources and sheets, the device
-- identifier and the change log that the project synchronisation reads.
--
-- Stored forms: times as text "yyyy-MM-dd HH:mm:ss.SSS" in UTC, flags as 0
-- and 1, absent values as NULL, ids as upper-case UUID texts.

CREATE TABLE projekt (
  id TEXT PRIMARY KEY NOT NULL,
  titel TEXT NOT NULL,
  typ TEXT NOT NULL,
  frage TEXT NOT NULL,
  hochschule TEXT,
  zitierstil TEXT NOT NULL,
  abgabe TEXT,
  ki_regel TEXT NOT NULL,
  erstellt TEXT NOT NULL,
  werkstaetten TEXT,
  hinweise TEXT NOT NULL DEFAULT 'anfrage',
  sprache TEXT NOT NULL DEFAULT 'de',
  tagesziel INTEGER,
  fach TEXT NOT NULL DEFAULT 'pflege',
  datenbanken TEXT NOT NULL DEFAULT 'pubmed,openalex',
  unabhaengig INTEGER NOT NULL DEFAULT 0,
  vorschlaege_stand TEXT,
  vorschlaege_netz INTEGER,
  vorschlaege_von TEXT,
  von_selbst_versucht TEXT
);
CREATE INDEX projekt_erstellt ON projekt (erstellt);

-- One source per work, however many projects hold it. The merge target is
-- no foreign key: removing a source re-points the chain itself.
CREATE TABLE quelle (
  id TEXT PRIMARY KEY NOT NULL,
  csl_json TEXT NOT NULL,
  doi TEXT,
  pmid TEXT,
  openalex TEXT,
  titel_schluessel TEXT,
  herkunft TEXT,
  zurueckgezogen INTEGER NOT NULL DEFAULT 0,
  rueckzug_geprueft TEXT,
  hinzugefuegt TEXT NOT NULL,
  pdf_seit TEXT,
  notiz TEXT NOT NULL DEFAULT '',
  geloescht TEXT,
  studie_design TEXT NOT NULL DEFAULT '',
  studie_teilnehmende TEXT NOT NULL DEFAULT '',
  studie_ergebnis TEXT NOT NULL DEFAULT '',
  studie_setting TEXT NOT NULL DEFAULT '',
  studie_massnahme TEXT NOT NULL DEFAULT '',
  studie_herkunft TEXT NOT NULL DEFAULT '{}',
  lesestand_seite INTEGER,
  lesestand_seiten INTEGER,
  lesestand_zeit TEXT,
  zusammengefuehrt_in TEXT
);
CREATE INDEX quelle_doi ON quelle (doi);
CREATE INDEX quelle_pmid ON quelle (pmid);
CREATE INDEX quelle_openalex ON quelle (openalex);
CREATE INDEX quelle_titel_schluessel ON quelle (titel_schluessel);
CREATE INDEX quelle_geloescht ON quelle (geloescht);
CREATE INDEX quelle_zusammengefuehrt_in ON quelle (zusammengefuehrt_in);

CREATE TABLE zuordnung (
  projekt_id TEXT NOT NULL REFERENCES projekt (id) ON DELETE CASCADE,
  quelle_id TEXT NOT NULL REFERENCES quelle (id) ON DELETE CASCADE,
  sichtung TEXT NOT NULL DEFAULT 'offen',
  grund TEXT,
  gesichtet TEXT,
  zurueckgestellt TEXT,
  weg TEXT,
  weg_lauf TEXT,
  weg_grund TEXT,
  PRIMARY KEY (projekt_id, quelle_id)
);
CREATE INDEX zuordnung_quelle ON zuordnung (quelle_id);
CREATE INDEX zuordnung_weg_lauf ON zuordnung (weg_lauf);

CREATE TABLE etappe (
  id TEXT PRIMARY KEY NOT NULL,
  projekt_id TEXT NOT NULL REFERENCES projekt (id) ON DELETE CASCADE,
  titel TEXT NOT NULL,
  tag TEXT NOT NULL,
  rang INTEGER NOT NULL
);
CREATE INDEX etappe_projekt ON etappe (projekt_id, tag, rang);

CREATE TABLE person (
  id TEXT PRIMARY KEY NOT NULL,
  name TEXT NOT NULL,
  farbe TEXT NOT NULL,
  ich INTEGER NOT NULL DEFAULT 0,
  erstellt TEXT NOT NULL
);
-- At most one row is this user.
CREATE UNIQUE INDEX person_ich ON person (ich) WHERE ich = 1;

CREATE TABLE bereich (
  id TEXT PRIMARY KEY NOT NULL,
  projekt_id TEXT NOT NULL REFERENCES projekt (id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  rang INTEGER NOT NULL DEFAULT 0,
  arbeit INTEGER NOT NULL DEFAULT 0,
  abgeschlossen INTEGER NOT NULL DEFAULT 0,
  erstellt TEXT NOT NULL,
  geloescht TEXT,
  ziel INTEGER,
  ziel_mass TEXT NOT NULL DEFAULT 'woerter',
  ziel_art TEXT NOT NULL DEFAULT 'mindestens',
  ziel_bis TEXT,
  ziel_tag TEXT,
  ziel_tagesanfang INTEGER
);
CREATE INDEX bereich_projekt ON bereich (projekt_id, rang);

-- A section is only removed once no sheet names it; the project's deletion
-- takes sections and sheets together.
CREATE TABLE textblatt (
  id TEXT PRIMARY KEY NOT NULL,
  projekt_id TEXT NOT NULL REFERENCES projekt (id) ON DELETE CASCADE,
  bereich_id TEXT REFERENCES bereich (id),
  lage TEXT NOT NULL,
  rang INTEGER NOT NULL,
  markdown TEXT NOT NULL,
  ohne_nummer INTEGER NOT NULL DEFAULT 0,
  material INTEGER NOT NULL DEFAULT 0,
  ziel INTEGER,
  ziel_mass TEXT NOT NULL DEFAULT 'woerter',
  ziel_art TEXT NOT NULL DEFAULT 'mindestens',
  ziel_bis TEXT,
  ziel_tag TEXT,
  ziel_tagesanfang INTEGER,
  anmerkung TEXT NOT NULL DEFAULT '',
  zustaendig TEXT,
  erstellt TEXT NOT NULL,
  geaendert TEXT NOT NULL,
  geloescht TEXT,
  stand BLOB
);
CREATE INDEX textblatt_projekt ON textblatt (projekt_id);
CREATE INDEX textblatt_bereich ON textblatt (bereich_id);

CREATE TABLE textblatt_gesehen (
  textblatt_id TEXT PRIMARY KEY NOT NULL REFERENCES textblatt (id) ON DELETE CASCADE,
  schnappschuss BLOB NOT NULL
);

CREATE TABLE textblatt_fassung (
  id TEXT PRIMARY KEY NOT NULL,
  textblatt_id TEXT NOT NULL REFERENCES textblatt (id) ON DELETE CASCADE,
  markdown TEXT NOT NULL,
  erstellt TEXT NOT NULL,
  von_selbst INTEGER NOT NULL
);
CREATE INDEX textblatt_fassung_blatt ON textblatt_fassung (textblatt_id, erstellt);

CREATE TABLE textblatt_notiz (
  id TEXT PRIMARY KEY NOT NULL,
  textblatt_id TEXT NOT NULL REFERENCES textblatt (id) ON DELETE CASCADE,
  text TEXT NOT NULL,
  stelle INTEGER NOT NULL,
  zitat TEXT NOT NULL,
  erstellt TEXT NOT NULL,
  person_id TEXT,
  erledigt TEXT,
  fuer TEXT,
  ersatz TEXT
);
CREATE INDEX textblatt_notiz_blatt ON textblatt_notiz (textblatt_id);

CREATE TABLE notiz_antwort (
  id TEXT PRIMARY KEY NOT NULL,
  notiz_id TEXT NOT NULL REFERENCES textblatt_notiz (id) ON DELETE CASCADE,
  person_id TEXT,
  text TEXT NOT NULL,
  erstellt TEXT NOT NULL
);
CREATE INDEX notiz_antwort_notiz ON notiz_antwort (notiz_id);

-- Keywords are their text; the rowid order is the order in which they were
-- first given.
CREATE TABLE schlagwort (
  quelle_id TEXT NOT NULL REFERENCES quelle (id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  UNIQUE (quelle_id, name)
);
CREATE INDEX schlagwort_name ON schlagwort (name);

CREATE TABLE blattschlagwort (
  blatt_id TEXT NOT NULL REFERENCES textblatt (id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  UNIQUE (blatt_id, name)
);
CREATE INDEX blattschlagwort_name ON blattschlagwort (name);

CREATE TABLE schlagwortfarbe (
  name TEXT PRIMARY KEY NOT NULL,
  farbe TEXT NOT NULL
);

-- The entry of a source deleted for good while a sheet still cites it.
CREATE TABLE textquelle (
  quelle_id TEXT PRIMARY KEY NOT NULL,
  csl_json TEXT NOT NULL,
  geloescht TEXT NOT NULL,
  behalten_in TEXT
);

-- Every project has its work section from its creation on.
CREATE TRIGGER projekt_arbeitsbereich AFTER INSERT ON projekt BEGIN
  INSERT OR IGNORE INTO bereich (id, projekt_id, name, rang, arbeit, abgeschlossen, erstellt)
  VALUES ('arbeit-' || NEW.id, NEW.id, 'Arbeit', 0, 1, 0, NEW.erstellt);
END;

-- This device's identifier: a positive 64-bit number drawn once, when the
-- library is created, and never changed.
CREATE TABLE geraet (
  kennung INTEGER NOT NULL
);
INSERT INTO geraet (kennung) VALUES (max(1, random() & 9223372036854775807));

-- The change log: one row per changed row of a shared table, named by the
-- table and the row's key (key columns as text, joined by U+001F), with the
-- time and device of its last change and whether that change deleted it.
CREATE TABLE aenderung (
  tabelle TEXT NOT NULL,
  schluessel TEXT NOT NULL,
  zeit TEXT NOT NULL,
  geraet INTEGER NOT NULL,
  geloescht INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (tabelle, schluessel)
);

-- Every insert, update and delete of a shared table is logged, cascaded
-- deletes included. An update that changes a row's key logs the old key
-- as deleted, since that row no longer exists under it.

CREATE TRIGGER aenderung_person_neu AFTER INSERT ON person BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'person', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_person_geaendert AFTER UPDATE ON person BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'person', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.id AS TEXT), '')) IS NOT (coalesce(CAST(NEW.id AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'person', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_person_weg AFTER DELETE ON person BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'person', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_schlagwortfarbe_neu AFTER INSERT ON schlagwortfarbe BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'schlagwortfarbe', coalesce(CAST(NEW.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_schlagwortfarbe_geaendert AFTER UPDATE ON schlagwortfarbe BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'schlagwortfarbe', coalesce(CAST(OLD.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.name AS TEXT), '')) IS NOT (coalesce(CAST(NEW.name AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'schlagwortfarbe', coalesce(CAST(NEW.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_schlagwortfarbe_weg AFTER DELETE ON schlagwortfarbe BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'schlagwortfarbe', coalesce(CAST(OLD.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_projekt_neu AFTER INSERT ON projekt BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'projekt', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_projekt_geaendert AFTER UPDATE ON projekt BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'projekt', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.id AS TEXT), '')) IS NOT (coalesce(CAST(NEW.id AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'projekt', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_projekt_weg AFTER DELETE ON projekt BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'projekt', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_bereich_neu AFTER INSERT ON bereich BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'bereich', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_bereich_geaendert AFTER UPDATE ON bereich BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'bereich', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.id AS TEXT), '')) IS NOT (coalesce(CAST(NEW.id AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'bereich', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_bereich_weg AFTER DELETE ON bereich BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'bereich', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_etappe_neu AFTER INSERT ON etappe BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'etappe', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_etappe_geaendert AFTER UPDATE ON etappe BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'etappe', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.id AS TEXT), '')) IS NOT (coalesce(CAST(NEW.id AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'etappe', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_etappe_weg AFTER DELETE ON etappe BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'etappe', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_quelle_neu AFTER INSERT ON quelle BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'quelle', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_quelle_geaendert AFTER UPDATE ON quelle BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'quelle', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.id AS TEXT), '')) IS NOT (coalesce(CAST(NEW.id AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'quelle', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_quelle_weg AFTER DELETE ON quelle BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'quelle', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_zuordnung_neu AFTER INSERT ON zuordnung BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'zuordnung', coalesce(CAST(NEW.projekt_id AS TEXT), '') || char(31) || coalesce(CAST(NEW.quelle_id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_zuordnung_geaendert AFTER UPDATE ON zuordnung BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'zuordnung', coalesce(CAST(OLD.projekt_id AS TEXT), '') || char(31) || coalesce(CAST(OLD.quelle_id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.projekt_id AS TEXT), '') || char(31) || coalesce(CAST(OLD.quelle_id AS TEXT), '')) IS NOT (coalesce(CAST(NEW.projekt_id AS TEXT), '') || char(31) || coalesce(CAST(NEW.quelle_id AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'zuordnung', coalesce(CAST(NEW.projekt_id AS TEXT), '') || char(31) || coalesce(CAST(NEW.quelle_id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_zuordnung_weg AFTER DELETE ON zuordnung BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'zuordnung', coalesce(CAST(OLD.projekt_id AS TEXT), '') || char(31) || coalesce(CAST(OLD.quelle_id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_schlagwort_neu AFTER INSERT ON schlagwort BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'schlagwort', coalesce(CAST(NEW.quelle_id AS TEXT), '') || char(31) || coalesce(CAST(NEW.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_schlagwort_geaendert AFTER UPDATE ON schlagwort BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'schlagwort', coalesce(CAST(OLD.quelle_id AS TEXT), '') || char(31) || coalesce(CAST(OLD.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.quelle_id AS TEXT), '') || char(31) || coalesce(CAST(OLD.name AS TEXT), '')) IS NOT (coalesce(CAST(NEW.quelle_id AS TEXT), '') || char(31) || coalesce(CAST(NEW.name AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'schlagwort', coalesce(CAST(NEW.quelle_id AS TEXT), '') || char(31) || coalesce(CAST(NEW.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_schlagwort_weg AFTER DELETE ON schlagwort BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'schlagwort', coalesce(CAST(OLD.quelle_id AS TEXT), '') || char(31) || coalesce(CAST(OLD.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_textquelle_neu AFTER INSERT ON textquelle BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textquelle', coalesce(CAST(NEW.quelle_id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_textquelle_geaendert AFTER UPDATE ON textquelle BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textquelle', coalesce(CAST(OLD.quelle_id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.quelle_id AS TEXT), '')) IS NOT (coalesce(CAST(NEW.quelle_id AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textquelle', coalesce(CAST(NEW.quelle_id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_textquelle_weg AFTER DELETE ON textquelle BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textquelle', coalesce(CAST(OLD.quelle_id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_textblatt_neu AFTER INSERT ON textblatt BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textblatt', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_textblatt_geaendert AFTER UPDATE ON textblatt BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textblatt', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.id AS TEXT), '')) IS NOT (coalesce(CAST(NEW.id AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textblatt', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_textblatt_weg AFTER DELETE ON textblatt BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textblatt', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_blattschlagwort_neu AFTER INSERT ON blattschlagwort BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'blattschlagwort', coalesce(CAST(NEW.blatt_id AS TEXT), '') || char(31) || coalesce(CAST(NEW.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_blattschlagwort_geaendert AFTER UPDATE ON blattschlagwort BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'blattschlagwort', coalesce(CAST(OLD.blatt_id AS TEXT), '') || char(31) || coalesce(CAST(OLD.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.blatt_id AS TEXT), '') || char(31) || coalesce(CAST(OLD.name AS TEXT), '')) IS NOT (coalesce(CAST(NEW.blatt_id AS TEXT), '') || char(31) || coalesce(CAST(NEW.name AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'blattschlagwort', coalesce(CAST(NEW.blatt_id AS TEXT), '') || char(31) || coalesce(CAST(NEW.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_blattschlagwort_weg AFTER DELETE ON blattschlagwort BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'blattschlagwort', coalesce(CAST(OLD.blatt_id AS TEXT), '') || char(31) || coalesce(CAST(OLD.name AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_textblatt_notiz_neu AFTER INSERT ON textblatt_notiz BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textblatt_notiz', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_textblatt_notiz_geaendert AFTER UPDATE ON textblatt_notiz BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textblatt_notiz', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.id AS TEXT), '')) IS NOT (coalesce(CAST(NEW.id AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textblatt_notiz', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_textblatt_notiz_weg AFTER DELETE ON textblatt_notiz BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'textblatt_notiz', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;

CREATE TRIGGER aenderung_notiz_antwort_neu AFTER INSERT ON notiz_antwort BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'notiz_antwort', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_notiz_antwort_geaendert AFTER UPDATE ON notiz_antwort BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'notiz_antwort', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE (coalesce(CAST(OLD.id AS TEXT), '')) IS NOT (coalesce(CAST(NEW.id AS TEXT), ''))
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'notiz_antwort', coalesce(CAST(NEW.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 0
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
CREATE TRIGGER aenderung_notiz_antwort_weg AFTER DELETE ON notiz_antwort BEGIN
  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)
  SELECT 'notiz_antwort', coalesce(CAST(OLD.id AS TEXT), ''), strftime('%Y-%m-%d %H:%M:%f', 'now'), coalesce((SELECT kennung FROM geraet LIMIT 1), 1), 1
  WHERE true
  ON CONFLICT (tabelle, schluessel) DO UPDATE SET
    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;
END;
