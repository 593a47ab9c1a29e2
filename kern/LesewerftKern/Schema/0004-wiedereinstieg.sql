-- Where the user stood in a project when they left it: one row per project,
-- replaced whole each time the point is stored.

CREATE TABLE wiedereinstieg (
  projekt_id TEXT PRIMARY KEY NOT NULL REFERENCES projekt (id) ON DELETE CASCADE,
  werkstatt TEXT NOT NULL,
  textblatt_id TEXT,
  stelle INTEGER NOT NULL,
  rollstand REAL NOT NULL,
  quelle_id TEXT,
  beiblatt_offen INTEGER NOT NULL,
  beiblatt_reiter TEXT NOT NULL,
  literaturansicht TEXT NOT NULL,
  sortierung TEXT NOT NULL,
  wegweiser_zu TEXT NOT NULL,
  zeit TEXT NOT NULL
);
