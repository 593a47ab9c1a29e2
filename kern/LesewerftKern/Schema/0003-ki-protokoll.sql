-- The AI log: one row per attempt to send a request to an AI, with what
-- left the device, the outcome, and what the user took over from the
-- result (one line per take-over, empty while nothing was).

CREATE TABLE ki_protokoll (
  id TEXT PRIMARY KEY NOT NULL,
  projekt_id TEXT NOT NULL,
  hilfe TEXT NOT NULL,
  fassung INTEGER NOT NULL,
  zeitpunkt TEXT NOT NULL,
  gesendet TEXT NOT NULL,
  ausgang TEXT NOT NULL DEFAULT 'unterwegs',
  status INTEGER,
  modell TEXT NOT NULL DEFAULT '',
  vorschlaege INTEGER NOT NULL DEFAULT 0,
  woerter_hinein INTEGER NOT NULL DEFAULT 0,
  woerter_heraus INTEGER NOT NULL DEFAULT 0,
  kosten_mikro INTEGER,
  uebernommen TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ki_protokoll_projekt ON ki_protokoll (projekt_id, zeitpunkt);
