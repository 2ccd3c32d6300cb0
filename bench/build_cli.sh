# Sourced by the benchmark scripts: builds tunewright-cli in Release into $TUNEWRIGHT_BUILD_DIR
# (default build-bench/) and sets cli to its path; $TUNEWRIGHT_CLI names a built binary to measure
# instead (an earlier version, say). The build's output goes to a log, shown only when the build
# fails.
if [ -n "${TUNEWRIGHT_CLI:-}" ]; then
    cli="$(realpath "$TUNEWRIGHT_CLI")"
    return 0
fi
build="${TUNEWRIGHT_BUILD_DIR:-$top/build-bench}"
mkdir -p "$build"
log="$build/bench_build.log"
if ! { cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
        cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target tunewright-cli; } \
        >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
cli="$build/tools/tunewright-cli"
