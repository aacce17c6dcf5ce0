#!/bin/sh
# Installs what is missing, builds Nutrivo and runs every test: the suites in
# an ordinary build, the benchmarks, the suites again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the archive's and its window's under
# ThreadSanitizer, and the engine's fuzz target for a bounded time.
set -eu
cd "$(dirname "$0")/.."
. scripts/common.sh

install_missing $BUILD_PACKAGES $FONT_PACKAGES $PRINT_TEST_PACKAGES $PACKAGE_TEST_PACKAGES \
    $ACCESSIBILITY_TEST_PACKAGES $FUZZ_PACKAGES $SERVER_TEST_PACKAGES

echo "== the test suites"
build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DNUTRIVO_ALL_TESTS=ON
# Two at a time: the suites wait on servers and processes more than on a core.
(cd build && as_user ctest --output-on-failure --parallel "$(nproc)" --exclude-regex '^bench_')

# Timings, on their own: they print their figures, and fail only far past a goal.
echo "== the benchmarks"
(cd build && as_user ctest --output-on-failure --tests-regex '^bench_')

echo "== the test suites under AddressSanitizer and UndefinedBehaviorSanitizer"
build build-asan -DCMAKE_BUILD_TYPE=Debug -DNUTRIVO_SANITIZE=ON -DBUILD_TESTING=ON -DNUTRIVO_ALL_TESTS=ON
(cd build-asan && UBSAN_OPTIONS=print_stacktrace=1 as_user ctest --output-on-failure \
    --parallel "$(nproc)" \
    --exclude-regex 'debian_package|install_tree|screen_reader|^bench_')

echo "== the archive's suites and its window's under ThreadSanitizer"
threaded="tst_archive tst_archive_crash tst_archive_session tst_archive_setup tst_archive_stores \
    tst_archive_tls tst_archive_transfer tst_access_log tst_server_watchdog tst_spreadsheet_file \
    tst_frmarchivio tst_frmarchivio_server tst_course"
as_user cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DNUTRIVO_THREAD_SANITIZE=ON \
    -DBUILD_TESTING=ON -DNUTRIVO_ALL_TESTS=ON >/dev/null
# shellcheck disable=SC2086
as_user cmake --build build-tsan --parallel "$(nproc)" --target $threaded
(cd build-tsan && as_user ctest --output-on-failure --parallel "$(nproc)" \
    --tests-regex "^($(echo $threaded | tr ' ' '|')|tst_course_server)\$")

echo "== the engine's fuzz target"
CC=clang CXX=clang++ build build-fuzz -DNUTRIVO_FUZZ=ON
(cd build-fuzz && as_user ctest --output-on-failure)
