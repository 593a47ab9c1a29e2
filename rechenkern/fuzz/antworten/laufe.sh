#!/bin/sh
# Runs the answer-reader fuzz target for a number of seconds over a corpus
# seeded with the recorded PubMed and OpenAlex answers.
#   laufe.sh PROGRAMM SEKUNDEN [DIENSTE-ORDNER]
set -eu
programm=$1
sekunden=$2
dienste=${3:-$(dirname "$0")/../../../../shared/data/dienste}
korpus=$(mktemp -d)
trap 'rm -rf "$korpus"' EXIT
for datei in "$dienste"/pubmed/* "$dienste"/openalex/*; do
  # The 3 MB page only slows every mutation; the smaller pages cover its shape.
  [ "$(wc -c < "$datei")" -le 1000000 ] && cp "$datei" "$korpus/"
done
exec "$programm" "$korpus" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=4096 -max_len=200000 \
  -print_final_stats=1
