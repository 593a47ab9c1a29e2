-- Kept AI conversations: one row per conversation about a sheet or a source,
-- and its exchanges in order. The exchanges go with their conversation.
-- Times are UTC text "yyyy-MM-dd HH:mm:ss.SSS", so text order is time order.
-- These tables stay on this device.

CREATE TABLE ki_gespraech (
  id TEXT PRIMARY KEY NOT NULL,
  projekt_id TEXT NOT NULL,
  quelle_id TEXT,
  blatt_id TEXT,
  begonnen TEXT NOT NULL,
  CHECK ((quelle_id IS NULL) <> (blatt_id IS NULL))
);
CREATE INDEX ki_gespraech_gegenstand ON ki_gespraech (projekt_id, blatt_id, quelle_id);

CREATE TABLE ki_nachricht (
  id TEXT PRIMARY KEY NOT NULL,
  gespraech_id TEXT NOT NULL REFERENCES ki_gespraech (id) ON DELETE CASCADE,
  rang INTEGER NOT NULL,
  frage TEXT NOT NULL,
  antwort TEXT NOT NULL,
  liest TEXT NOT NULL,
  modell TEXT NOT NULL,
  kosten_mikro INTEGER,
  protokoll_id TEXT NOT NULL,
  zeit TEXT NOT NULL,
  UNIQUE (gespraech_id, rang)
);
CREATE INDEX ki_nachricht_zeit ON ki_nachricht (gespraech_id, zeit);
