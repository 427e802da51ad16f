#!/bin/sh
# Carries a bookmark and a note from one settings folder to another through
# --export and --import, then checks the second folder through a script; a
# file from a newer version and a damaged one are refused and change nothing.
# usage: run-backup.sh APP OUT_DIR WRITE_SCRIPT CHECK_SCRIPT
set -u
app=$1 out=$2 write=$3 check=$4
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { "$app" --virtual-time --no-open "$@"; }

run --settings-dir "$out/phone" --script "$write" || fail "the first device's script"
run --settings-dir "$out/phone" --export "$out/backup.json" || fail "export"
grep -q '"version": 1' "$out/backup.json" || fail "the file has no version 1"
run --settings-dir "$out/laptop" --import "$out/backup.json" || fail "import"
run --settings-dir "$out/laptop" --script "$check" || fail "the second device's script"

sed 's/"version": 1/"version": 2/' "$out/backup.json" > "$out/newer.json"
head -c 100 "$out/backup.json" > "$out/damaged.json"
# The stores an import writes (the rating prompt counts every launch).
stores() { ls "$out/laptop"/*.json | grep -v rating-prompt | xargs cat | md5sum; }
before=$(stores)
for refused in newer damaged; do
    if run --settings-dir "$out/laptop" --import "$out/$refused.json" 2> "$out/$refused.txt"; then
        fail "the $refused file was taken in"
    fi
    grep -q "Nothing was changed" "$out/$refused.txt" || fail "no clear message for the $refused file"
done
grep -q "newer version" "$out/newer.txt" || fail "the newer file is not called newer"
[ "$(stores)" = "$before" ] || fail "a refused file changed the stores"
echo "backup carried over; newer and damaged files refused"
