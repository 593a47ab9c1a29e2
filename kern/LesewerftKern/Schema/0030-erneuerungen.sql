-- One-time renewals of stored values that a newer program computes
-- differently; a row says the renewal of that name has run in this library.
-- Stays on this device.
CREATE TABLE erneuerung (
  name TEXT PRIMARY KEY NOT NULL
);
