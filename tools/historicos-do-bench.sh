# Sourced by the scripts that run the benchmark in the tests (tools/historicos-do-bench makes the
# histories): their names, and the test server's client.
: "${HOTEL_TEST_SOCKET:?rode pelo tools/test}"
unset MYSQL_PWD
BENCH_MENOR=bench_1ano   # named again in tests/bench/CMakeLists.txt (bench_comandos)
BENCH_MAIOR=bench_3anos
BENCH_METADE=bench_1ano_metade  # the smaller one with half its rooms, both runs' judgement at half the rows (and in the CMakeLists)
bench_sql() { mariadb --no-defaults --socket="$HOTEL_TEST_SOCKET" "$@"; }
