#!/bin/sh
# Two throw-away PostgreSQL clusters on this machine: a plant's database feeding a central one
# with PostgreSQL's own logical replication, as docs/plant-database.md describes for a company
# of several plants. Tests sent at the plant (and sent again) arrive at the central database.
# Usage: scripts/plant-replication-trial.sh [build folder, default build]
set -eu
build=${1:-build}
admin="$(cd "$build" && pwd)/bin/km4400-plantadmin"
[ -x "$admin" ] || { echo "no $admin: build the project first" >&2; exit 2; }
bin=/usr/lib/postgresql/15/bin
[ -x "$bin/initdb" ] || bin=$(pg_config --bindir 2>/dev/null || true)
[ -x "$bin/initdb" ] || { echo "no PostgreSQL server programs (initdb) on this machine" >&2; exit 2; }
dir=$(mktemp -d /tmp/km-replication-XXXXXX)
as_server=""
if [ "$(id -u)" = 0 ]; then
  chown postgres "$dir"
  as_server="runuser -u postgres --"
fi
cleanup() {
  for c in plant central; do
    [ -f "$dir/$c/postmaster.pid" ] && $as_server "$bin/pg_ctl" -D "$dir/$c" -m immediate stop >/dev/null 2>&1 || true
  done
  rm -rf "$dir"
}
trap cleanup EXIT

# Unix sockets in the folder only: nothing listens on the network, and the ports only name the
# sockets, so trials running side by side do not meet.
start() {  # name port
  $as_server "$bin/initdb" -D "$dir/$1" -U kmadmin -A trust --no-sync >/dev/null
  printf "listen_addresses = ''\nport = %s\nunix_socket_directories = '%s'\nwal_level = logical\nfsync = off\n" \
    "$2" "$dir" | $as_server tee -a "$dir/$1/postgresql.conf" >/dev/null
  $as_server "$bin/pg_ctl" -D "$dir/$1" -l "$dir/$1.log" -w start >/dev/null
  "$bin/psql" -q -h "$dir" -p "$2" -U kmadmin -d postgres -c "CREATE DATABASE $1"
}
sql() {  # port database user sql
  "$bin/psql" -qAt -v ON_ERROR_STOP=1 -h "$dir" -p "$1" -d "$2" -U "$3" -c "$4"
}
plant_port=55431
central_port=55432
start plant $plant_port
start central $central_port

# The plant: its layout, one station, a publication of its tests.
"$admin" --db "host=$dir port=$plant_port dbname=plant user=kmadmin" init
"$admin" --db "host=$dir port=$plant_port dbname=plant user=kmadmin" add-station H2-LINE1 </dev/null
sql $plant_port plant kmadmin "CREATE PUBLICATION plant_tests_to_central FOR TABLE plant_tests"

# The central database: the same layout (its readers use the same views), subscribed.
"$admin" --db "host=$dir port=$central_port dbname=central user=kmadmin" init
sql $central_port central kmadmin "CREATE SUBSCRIPTION hall2 CONNECTION
  'host=$dir port=$plant_port dbname=plant user=kmadmin' PUBLICATION plant_tests_to_central"

send() {  # path part highest
  sql $plant_port plant H2-LINE1 "INSERT INTO plant_tests (path, part_number, read_highest,
    leak_limit, above_limit, tested_at_ms, revision, file_bytes)
    VALUES ('$1', $2, $3, 5, ($3 > 5)::int, 1765000000000, 1, convert_to('\"Part #$2\"', 'LATIN1'))
    ON CONFLICT (station, path) DO UPDATE SET read_highest = EXCLUDED.read_highest,
    above_limit = EXCLUDED.above_limit, revision = plant_tests.revision + 1"
}
arrived() {  # what the central database must come to show
  for _ in $(seq 1 100); do
    got=$(sql $central_port central kmadmin "SELECT string_agg(station || ' ' || file_name || ' ' ||
      above_limit, ', ' ORDER BY file_name) FROM plant_test_results")
    [ "$got" = "$1" ] && { echo "central: $got"; return 0; }
    sleep 0.1
  done
  echo "FAIL: the central database shows \"$got\", not \"$1\"" >&2
  exit 1
}

send /home/operator/Leak/1208A1.1 12 2.5
send /home/operator/Leak/1208A1.2 12 7.5
arrived "H2-LINE1 1208A1.1 false, H2-LINE1 1208A1.2 true"
send /home/operator/Leak/1208A1.1 12 6   # saved again at the plant: the central row follows
send /home/operator/Leak/1208A1.3 13 1
arrived "H2-LINE1 1208A1.1 true, H2-LINE1 1208A1.2 true, H2-LINE1 1208A1.3 false"
echo "The plant's tests reached the central database by logical replication."
