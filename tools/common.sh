# Shared pieces of the project's scripts: packages, the private MariaDB server, the schema.
# Sourced, never run on its own.

TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${HOTEL_BUILD_DIR:-$TOP/build}

PACKAGES=(cmake ninja-build g++ pkg-config ccache
          qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6sql6-mysql qt6-charts-dev qt6-multimedia-dev
          libgl-dev libsodium-dev libgtest-dev googletest libmariadb-dev
          mariadb-server mariadb-client
          fonts-dejavu-core fonts-liberation2 poppler-utils qt6-translations-l10n
          xvfb xdotool imagemagick
          dpkg-dev file   # cpack's DEB generator: dpkg-shlibdeps and file read the programs' libraries
          iproute2)       # vesquim-servidor's test: a network of its own, with a veth, in a namespace
PACKAGES+=(valgrind)      # the benchmark's timed run counts each step's instructions under callgrind
PACKAGES+=(strace)        # the start-up test reads what each start did up to its login window

die() { echo "erro: $*" >&2; exit 1; }

# Installs the Debian packages that are missing; nothing when all are present.
install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # Only root installs packages: anyone else is told once what root has to run.
  [ "$(id -u)" -eq 0 ] ||
    die "faltam pacotes do Debian: ${missing[*]}
Instale-os como root e rode de novo:
  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  echo "Instalando: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || die "apt-get update falhou"
  # policy-rc.d keeps the package from starting a system-wide server: we run our own.
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || die "apt-get install falhou"
}

configure_project() {
  local extra=()
  if [ "${HOTEL_SANITIZERS:-}" = 1 ]; then
    local flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    extra=(-DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined")
  fi
  # With HOTEL_JOBS, each of the build's jobs runs one moc at a time: CMake's autogen would
  # otherwise start one per core inside every job.
  local autogen=AUTO
  [ -n "${HOTEL_JOBS:-}" ] && autogen=1
  cmake -S "$TOP" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_AUTOGEN_PARALLEL="$autogen" "${extra[@]}" >/dev/null || die "cmake falhou"
}

# HOTEL_JOBS caps the compiler processes (several checkouts building at once share the machine).
# Everything, tests and benchmarks included (tools/test).
build_project() {
  configure_project
  cmake --build "$BUILD_DIR" -j "${HOTEL_JOBS:-$(nproc)}" || die "a compilação falhou"
}

# The programs and the set-up helper, what tools/run and the packages need.
PROGRAM_TARGETS=(Administracao Operacao Mesaro hotel-instalacao)

# build_targets TARGET...: only these and what they link, never the tests.
build_targets() {
  configure_project
  cmake --build "$BUILD_DIR" -j "${HOTEL_JOBS:-$(nproc)}" --target "$@" || die "a compilação falhou"
}

# The kernel's range of ports for outgoing connections (HOTEL_EPHEMERAL_PORTS: another file
# of its form, only in the scripts' test): any connection this machine opens may take one of
# them at any moment, so a server that listens there may find its port taken.
ephemeral_ports() {
  local low="" high=""
  read -r low high <"${HOTEL_EPHEMERAL_PORTS:-/proc/sys/net/ipv4/ip_local_port_range}" 2>/dev/null || true
  echo "${low:-32768} ${high:-60999}"
}

# A loopback port that nothing listens on, outside the range of ports for outgoing connections:
# from 10000 up to 65535, the range left out (from 1024 when it leaves nothing above 10000).
free_port() {
  local low high floor below above p
  read -r low high < <(ephemeral_ports)
  for floor in 10000 1024; do
    below=$(( low > floor ? low - floor : 0 ))
    above=$(( high < 65535 ? 65535 - (high > floor - 1 ? high : floor - 1) : 0 ))
    [ $((below + above)) -gt 0 ] && break
  done
  [ $((below + above)) -gt 0 ] || die "nenhuma porta fora da faixa $low-$high das conexões de saída"
  for _ in $(seq 1 200); do
    p=$(( ((RANDOM << 15) | RANDOM) % (below + above) ))
    if [ "$p" -lt "$below" ]; then p=$((floor + p)); else p=$((65535 - (p - below))); fi
    (echo >"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return 0; }
  done
  die "nenhuma porta livre"
}

# The private server's buffer pool holds a ten-year hotel (tools/gera-historico: about 460 MiB
# of tables and indexes for 300 rooms), so that the programs' reads of history stay in memory.
# HOTEL_DB_BUFFER_POOL sets another size; tools/test passes a small one for its throwaway data.
BUFFER_POOL=${HOTEL_DB_BUFFER_POOL:-1G}

# server_start DIR [PORT] [extra mariadbd options...]
# Creates the data folder on first use and starts the server unless it runs already, on PORT,
# else on the port it had (DIR/port), else on a free one. When the port it had is taken (another
# program listens there, or a connection of this machine holds it), it starts on a free one
# and keeps that; a PORT given that is taken stops it.
# DIR gets: data/, mysql.sock, mariadbd.pid, mariadbd.err, mariadbd.saida (what the server says
# before its log is open), port.
# The server's administrator is whoever made it, through the socket only (server_close): DIR is
# closed to other users, and over the loopback port no account is an administrator.
server_start() {
  local dir=$1; shift
  local port=${1:-}; [ $# -gt 0 ] && shift
  local given=$port
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  chmod 700 "$dir"
  if server_running "$dir"; then server_close "$dir"; return; fi
  [ -n "$port" ] || { [ -f "$dir/port" ] && port=$(cat "$dir/port"); }
  [ -n "$port" ] || port=$(free_port)
  local as_root=()
  [ "$(id -u)" -eq 0 ] && as_root=(--user=root)
  # Its own folder for temporary tables, from its making on: a cleaning of /tmp never pulls one
  # from under a statement, and a server starting removes every "#sql" file of that folder as its
  # own leftovers, which in a shared /tmp are the tables of the servers running beside it.
  mkdir -p "$dir/tmp"
  if [ ! -d "$dir/data/mysql" ]; then
    mariadb-install-db --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" "${as_root[@]}" \
      --auth-root-authentication-method=socket --auth-root-socket-user="$(id -un)" --lower-case-table-names=1 \
      --skip-test-db >"$dir/install.log" 2>&1 || { cat "$dir/install.log" >&2; die "mariadb-install-db falhou"; }
  fi
  # Debian puts the server in /usr/sbin, which is not on a user's PATH.
  local mariadbd
  mariadbd=$(PATH=$PATH:/usr/sbin:/usr/local/sbin command -v mariadbd) ||
    die "mariadbd não encontrado (pacote mariadb-server)"
  local attempt log_size pid
  for attempt in 1 2 3 4 5; do
    echo "$port" >"$dir/port"
    log_size=$(stat -c %s "$dir/mariadbd.err" 2>/dev/null || echo 0)
    "$mariadbd" --no-defaults --datadir="$dir/data" "${as_root[@]}" \
      --socket="$dir/mysql.sock" --port="$port" --bind-address=127.0.0.1 \
      --pid-file="$dir/mariadbd.pid" --log-error="$dir/mariadbd.err" --tmpdir="$dir/tmp" \
      --lower-case-table-names=1 --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
      --default-storage-engine=InnoDB --skip-log-bin --skip-name-resolve \
      --sql-mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION \
      --innodb-buffer-pool-size="$BUFFER_POOL" "$@" >"$dir/mariadbd.saida" 2>&1 &
    pid=$!
    if server_answers "$dir" "$pid"; then server_close "$dir"; return; fi
    # What this start wrote to the log says whether the port was taken.
    tail -c +$((log_size + 1)) "$dir/mariadbd.err" 2>/dev/null | grep -q 'Address already in use' || break
    [ -z "$given" ] || die "a porta $port está ocupada: escolha outra"
    echo "A porta $port está ocupada; o servidor do banco passa a outra." >&2
    port=$(free_port)
  done
  # Why: what this start wrote to its log, and what it said before it had one.
  { tail -c +$((log_size + 1)) "$dir/mariadbd.err" 2>/dev/null; cat "$dir/mariadbd.saida"; } >&2 || true
  die "o servidor MariaDB não iniciou"
}

# server_answers DIR PID: waits until the server started as PID answers on its socket; fails as
# soon as that process has ended, or after 30 s.
server_answers() {
  local dir=$1 pid=$2
  for _ in $(seq 1 150); do
    [ -S "$dir/mysql.sock" ] && mariadb-admin --no-defaults --socket="$dir/mysql.sock" ping >/dev/null 2>&1 && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

server_running() {
  local dir=$1
  [ -f "$dir/mariadbd.pid" ] && kill -0 "$(cat "$dir/mariadbd.pid")" 2>/dev/null
}

# Ends only the server this script started, by its pid.
server_stop() {
  local dir=$1
  server_running "$dir" || return 0
  local pid; pid=$(cat "$dir/mariadbd.pid")
  kill "$pid"
  for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.2; done
  kill -9 "$pid" 2>/dev/null || true
}

# The administrator over the socket of the server in DIR: the account of this system user's name
# (the client's default), which the server lets in by the socket's peer (unix_socket): MariaDB's
# root for the system's root, an account of the same name with every right for another user.
server_sql() {
  local dir=$1; shift
  mariadb --no-defaults --socket="$dir/mysql.sock" "$@"
}

# server_close DIR: leaves the administrator to the socket's owner alone. A server made when its
# root had no password, on the socket and on the loopback port, is closed at its next start:
# this user's administrator account is made through that root, then every account is dropped but
# the socket's administrators (root and this user's name, on localhost), mariadb.sys and the
# programs' account of tools/run, which loses every right (tools/run gives back the programs'
# own on its start): while root was open anyone on this machine could have made or widened one.
# The dropped accounts are named (its maker can make any again through the socket); stopping
# instead would leave the server open until someone acted by hand. On a server closed before,
# the accounts its maker added through the socket stay; only a root off the socket or an
# account without a name is dropped, on every start, and root is let in by unix_socket only.
server_close() {
  local dir=$1 me aberto contas drops
  me=$(id -un)
  [[ "$me" =~ ^[A-Za-z_][A-Za-z0-9_.-]*$ ]] || die "nome de usuário do sistema inesperado: $me"
  if ! server_sql "$dir" -e "SELECT 1" >/dev/null 2>&1; then
    mariadb --no-defaults --socket="$dir/mysql.sock" -uroot -e \
      "CREATE USER IF NOT EXISTS '$me'@'localhost' IDENTIFIED VIA unix_socket;
       GRANT ALL ON *.* TO '$me'@'localhost' WITH GRANT OPTION" >/dev/null 2>&1 ||
      die "o administrador do servidor em $dir não é $me: só quem o criou o administra"
  fi
  # Made the old way and never closed: a root that a password-less client gets in as.
  aberto=$(server_sql "$dir" -N -e "SELECT count(*) FROM mysql.user WHERE user = 'root' AND authentication_string = ''
                                     AND plugin IN ('', 'mysql_native_password', 'mysql_old_password')") ||
    die "não leu as contas do servidor em $dir"
  local sai="user = '' OR (user = 'root' AND host <> 'localhost')"
  [ "$aberto" = 0 ] ||
    sai="NOT ((user IN ('root', '$me', 'mariadb.sys') AND host = 'localhost')
               OR (user = 'hotel' AND host IN ('localhost', '127.0.0.1')) OR (is_role = 'Y' AND user = 'PUBLIC'))"
  contas=$(server_sql "$dir" -N -e "SELECT concat(quote(user), '@', quote(host)) FROM mysql.user WHERE $sai
                                     ORDER BY user, host" | paste -sd ' ') &&
    drops=$(server_sql "$dir" -N -e "SELECT concat(if(is_role = 'Y', 'DROP ROLE ', 'DROP USER '), quote(user),
                                       if(is_role = 'Y', '', concat('@', quote(host))), ';') FROM mysql.user WHERE $sai") ||
    die "não leu as contas do servidor em $dir"
  if [ "$aberto" != 0 ]; then
    drops+=" $(server_sql "$dir" -N -e "SELECT concat('REVOKE ALL PRIVILEGES, GRANT OPTION FROM ', quote(user), '@', quote(host), ';')
                                        FROM mysql.user WHERE user = 'hotel' AND host IN ('localhost', '127.0.0.1')")" ||
      die "não leu as contas do servidor em $dir"
    [ -z "$contas" ] ||
      echo "O servidor em $dir tinha root sem senha: contas removidas ao fechá-lo (quem o criou pode refazer qualquer uma pelo socket): $contas" >&2
  fi
  server_sql "$dir" -e "$drops ALTER USER 'root'@'localhost' IDENTIFIED VIA unix_socket;" ||
    die "não fechou o administrador do servidor em $dir"
}

# load_schema DIR DBNAME: creates DBNAME when it is missing and applies the changes of db/ that it
# lacks, in the order of their prefixes, keeping the schema's version in the database (the
# set-up helper hotel-instalacao does it: build it first).
load_schema() {
  local dir=$1 db=$2
  "$BUILD_DIR/bin/hotel-instalacao" esquema "$dir/mysql.sock" "$db" "$TOP/db" || die "não atualizou o banco $db"
}

generate_password() {
  head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20
}

# Fails when the configured build read a Debian package that install_packages does not bring:
# a package that is only on this machine (a Recommends, or installed by hand) would break the
# build on a fresh one. Reads the CMake package folders and pkg-config libraries that the build
# found in CMakeCache.txt, maps them to their packages and requires each in the dependency
# closure, without recommends, of PACKAGES.
check_build_packages() {
  local cache=$BUILD_DIR/CMakeCache.txt closure used missing=()
  [ -f "$cache" ] || die "sem $cache: configure antes"
  closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
              --no-replaces --no-enhances "${PACKAGES[@]}" 2>/dev/null \
            | grep -E '^[a-z0-9]' | sed 's/:.*//' | sort -u)
  used=$(
    { sed -n 's/^[A-Za-z0-9_]*_DIR:PATH=\(\/.*\)$/\1/p' "$cache" \
        | while read -r dir; do
            [ -d "$dir" ] && find "$dir" -maxdepth 1 \( -name '*Config.cmake' -o -name '*-config.cmake' \)
          done
      sed -n 's/^pkgcfg_lib_[A-Za-z0-9_]*:FILEPATH=\(\/.*\)$/\1/p' "$cache"
    } | while read -r file; do
          dpkg -S "$file" 2>/dev/null || dpkg -S "$(readlink -f "$file")" 2>/dev/null
        done | sed 's/:.*//; s/, /\n/g' | sed 's/:.*//' | sort -u)
  for p in $used; do
    grep -qx "$p" <<<"$closure" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    die "a compilação usa pacotes que a instalação não traz: ${missing[*]} (acrescente-os a PACKAGES em tools/common.sh)"
  fi
}
