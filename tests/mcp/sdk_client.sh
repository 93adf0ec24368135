#!/usr/bin/env bash
# lorikeet-cli mcp driven by the official MCP TypeScript SDK client from npm,
# installed into the build folder from the pinned package-lock (integrity
# checked, no install scripts run). Skips (77) only when the npm registry
# cannot be reached.
#   sdk_client.sh LORIKEET_CLI MAKE_GUIDE SDK_SOURCE_DIR WORK_DIR
set -euo pipefail
cli=$1 make_guide=$2 source=$3 work=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v node >/dev/null || fail "node is missing (Debian package nodejs; ./test.sh installs it)"
command -v npm >/dev/null || fail "npm is missing (Debian package npm; ./test.sh installs it)"

mkdir -p "$work"
# Installed again only when the pinned versions change.
if ! cmp -s "$source/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules/@modelcontextprotocol/sdk" ]; then
  if ! npm ping >/dev/null 2>&1; then
    echo "SKIPPED: the npm registry cannot be reached, so the MCP SDK cannot be installed"
    exit 77
  fi
  cp "$source/package.json" "$source/package-lock.json" "$work/"
  (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) || fail "npm ci of the MCP SDK failed"
fi
cp "$source/client.mjs" "$work/"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/lorikeet-mcp.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/guides/sub"
"$make_guide" sample "$scratch/guides/sample.ng"
cp "$scratch/guides/sample.ng" "$scratch/guides/sub/copy.NG"
"$make_guide" sample "$scratch/outside.ng"
node "$work/client.mjs" "$cli" "$scratch/guides"
