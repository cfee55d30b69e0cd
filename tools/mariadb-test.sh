# Sourced by tools/test.sh: a private MariaDB server for the tests, in a temporary folder,
# on a loopback port, with lower_case_table_names=1. Exports VEXA_TEST_MARIADB, an ODBC-style
# connection string for a user that may create databases, and VEXA_TEST_MARIADB_CA, the PEM file
# of the authority behind the server's TLS certificate. VEXA_MARIADB_PUFFER sets the InnoDB
# buffer pool (default 64M, small for the tests; tools/bench.sh gives it room for its data).
# VEXA_MARIADB_ALLES_PROTOKOLLIEREN=1 has the server write every statement it receives to its
# general log (general.log beside error.log), to find the statement a crashed server last ran.
# mariadb_test_protokolle_sichern ZIEL copies both logs to the folder ZIEL (after a failure).
# VEXA_MARIADB_DATEN=<folder> keeps the server's data there instead of in the temporary folder:
# mariadb_test_stop leaves it, and a later start on a folder that holds it goes on with its
# databases (tools/bench.sh keeps its generated shops so, with VEXA_BENCH_VORRAT).
# VEXA_MARIADB_ORDNER names the folder the server's temporary folder goes in (default /tmp);
# tools/test.sh gives it a RAM disk, as the tests need no data to outlast the server.

mariadb_test_start() {
  MARIADB_TEST_DIR=$(mktemp -d "${VEXA_MARIADB_ORDNER:-/tmp}/vexa-mariadb.XXXXXX")
  local data=${VEXA_MARIADB_DATEN:-$MARIADB_TEST_DIR/data} sock="$MARIADB_TEST_DIR/mysqld.sock" tmp="$MARIADB_TEST_DIR/tmp"
  # A temporary folder of its own: servers of other test runs on this machine must not remove the
  # files of this one's internal temporary tables (it crashed when they did).
  mkdir -p "$tmp"
  local port
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null \
         || echo $((20000 + RANDOM % 20000)))
  # TLS with a certificate of a test authority of its own, for 127.0.0.1 only: sessions that
  # verify must name that authority (VEXA_TEST_MARIADB_CA) and the address.
  local tls="$MARIADB_TEST_DIR/tls"
  mkdir -p "$tls"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=vexa Test-CA" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
    -keyout "$tls/ca.key" -out "$tls/ca.pem" >/dev/null 2>&1 \
    && openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
      -keyout "$tls/server.key" -out "$tls/server.csr" >/dev/null 2>&1 \
    && printf 'subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n' >"$tls/ext.cnf" \
    && openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" \
      -CAcreateserial -days 2 -extfile "$tls/ext.cnf" -out "$tls/server.pem" >/dev/null 2>&1 \
    || { echo "openssl konnte das Testzertifikat nicht anlegen"; return 1; }
  local user_opt=()
  [[ $(id -u) -eq 0 ]] && user_opt=(--user=root)
  local log_opt=()
  [[ ${VEXA_MARIADB_ALLES_PROTOKOLLIEREN:-0} == 1 ]] &&
    log_opt=(--general-log=1 --general-log-file="$MARIADB_TEST_DIR/general.log")

  local neu=1
  [[ -d $data/mysql ]] && neu=0
  if ((neu)); then
    mkdir -p "$data"
    mariadb-install-db --no-defaults "${user_opt[@]}" --datadir="$data" --skip-test-db --skip-name-resolve \
      --auth-root-authentication-method=socket >"$MARIADB_TEST_DIR/install.log" 2>&1 \
      || { cat "$MARIADB_TEST_DIR/install.log"; return 1; }
  fi
  mariadbd --no-defaults "${user_opt[@]}" --datadir="$data" --socket="$sock" --port="$port" \
    --bind-address=127.0.0.1 --tmpdir="$tmp" --lower-case-table-names=1 --skip-name-resolve \
    --innodb-buffer-pool-size="${VEXA_MARIADB_PUFFER:-64M}" --innodb-flush-log-at-trx-commit=2 --max-connections=500 \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --ssl-ca="$tls/ca.pem" --ssl-cert="$tls/server.pem" --ssl-key="$tls/server.key" \
    --log-error="$MARIADB_TEST_DIR/error.log" --pid-file="$MARIADB_TEST_DIR/mysqld.pid" \
    "${log_opt[@]}" &
  MARIADB_TEST_PID=$!

  local i
  for i in $(seq 1 100); do
    mariadb --no-defaults --socket="$sock" -uroot -e 'SELECT 1' >/dev/null 2>&1 && break
    sleep 0.2
  done
  if ((neu)); then
    mariadb --no-defaults --socket="$sock" -uroot <<SQL || { cat "$MARIADB_TEST_DIR/error.log"; return 1; }
CREATE USER 'vexa'@'127.0.0.1' IDENTIFIED BY 'vexa-test';
CREATE USER 'vexa'@'localhost' IDENTIFIED BY 'vexa-test';
GRANT ALL PRIVILEGES ON *.* TO 'vexa'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO 'vexa'@'localhost' WITH GRANT OPTION;
CREATE DATABASE vexa_test CHARACTER SET utf8mb4;
SQL
  else
    mariadb --no-defaults --socket="$sock" -uroot -e 'SELECT 1' >/dev/null \
      || { cat "$MARIADB_TEST_DIR/error.log"; return 1; }
  fi
  export VEXA_TEST_MARIADB="server=127.0.0.1;port=$port;uid=vexa;pwd=vexa-test;database=vexa_test"
  export VEXA_TEST_MARIADB_CA="$tls/ca.pem"
  echo "MariaDB für die Tests läuft auf 127.0.0.1:$port"
}

mariadb_test_protokolle_sichern() {
  local ziel=$1 datei
  [[ -n "${MARIADB_TEST_DIR:-}" ]] || return 0
  mkdir -p "$ziel"
  for datei in error.log general.log; do
    if [[ -f "$MARIADB_TEST_DIR/$datei" ]]; then
      cp "$MARIADB_TEST_DIR/$datei" "$ziel/mariadb-$datei"
      echo "Protokoll des MariaDB-Testservers: $ziel/mariadb-$datei" >&2
    fi
  done
}

mariadb_test_stop() {
  if [[ -n "${MARIADB_TEST_PID:-}" ]]; then
    kill "$MARIADB_TEST_PID" 2>/dev/null || true
    wait "$MARIADB_TEST_PID" 2>/dev/null || true
  fi
  [[ -n "${MARIADB_TEST_DIR:-}" ]] && rm -rf "$MARIADB_TEST_DIR"
}
