#!/usr/bin/env bash
# lorikeet-cli serve against nginx serving the same guide exported to static
# pages by lorikeet-cli export: entry pages a second and their p99 latency on
# loopback, wrk with 32 connections going round the same entries, the two in
# turn three times. Goal: at least half of nginx's rate, p99 under 5 ms.
#   bench/serve.sh BUILD-DIR   (a build with lorikeet-cli and make_guide)
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in nginx wrk python3; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || { echo "serve.sh: $tool is missing" >&2; exit 2; }
done
nginx=$(command -v nginx || echo /usr/sbin/nginx)
work=$(mktemp -d "${TMPDIR:-/tmp}/lorikeet-serve-bench.XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
wait_port() {  # until something answers on the port, 10 s at most
  for _ in $(seq 200); do
    python3 -c "import socket, sys; socket.create_connection(('127.0.0.1', $1), 0.2)" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "serve.sh: nothing listens on port $1" >&2
  exit 2
}

# One guide of 300 entries of 40 lines, and its export.
mkdir -p "$work/guides" "$work/site"
"$build/tests/support/make_guide" large "$work/guides/large.ng" 300 40
"$build/lorikeet-cli" export --format html --force "$work/guides/large.ng" "$work/site" >/dev/null
offsets=$(cd "$work/site" && ls | sed -n 's/^\([0-9][0-9]*\)\.html$/\1/p' | sort -n | head -200)

# wrk goes round the entries, each connection on its own.
paths_lua() {  # PREFIX SUFFIX
  {
    echo "local paths = {"
    for o in $offsets; do echo "  \"$1$o$2\","; done
    echo "}"
    cat <<'EOF'
local n = 0
request = function()
  n = n % #paths + 1
  return wrk.format("GET", paths[n])
end
EOF
  } 
}
paths_lua /g/large.ng/ "" >"$work/lorikeet.lua"
paths_lua / .html >"$work/nginx.lua"

lport=$(free_port)
"$build/lorikeet-cli" serve --quiet --port "$lport" "$work/guides" 2>"$work/serve.log" &
pids+=($!)
nport=$(free_port)
mkdir -p "$work/nginx/logs"
cat >"$work/nginx/nginx.conf" <<EOF
user $(id -un);
worker_processes auto;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 1024; }
http {
  include /etc/nginx/mime.types;
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_requests 1000;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$nport;
    root $work/site;
    etag on;
  }
}
EOF
"$nginx" -p "$work/nginx" -c "$work/nginx/nginx.conf" -g 'daemon off;' 2>>"$work/nginx/logs/error.log" &
pids+=($!)
wait_port "$lport"
wait_port "$nport"

# Requests a second and p99 in ms from wrk's --latency report.
run() {  # PORT SCRIPT
  wrk -t4 -c32 -d8s --latency -s "$2" "http://127.0.0.1:$1/" |
    awk '/Requests\/sec/ { rps = $2 }
         /^ +99%/ { v = $2; ms = v + 0
                    if (v ~ /us$/) ms /= 1000; else if (v ~ /[^m]s$/) ms *= 1000
                    p99 = ms }
         /Non-2xx/ { bad = $NF }
         END { printf "%.0f %.2f %s\n", rps, p99, bad + 0 }'
}
wrk -t2 -c8 -d2s -s "$work/lorikeet.lua" "http://127.0.0.1:$lport/" >/dev/null  # warm-up
wrk -t2 -c8 -d2s -s "$work/nginx.lua" "http://127.0.0.1:$nport/" >/dev/null
echo "== lorikeet-cli serve against nginx over lorikeet-cli export (32 connections, 200 entry pages)"
ratios=()
for round in 1 2 3; do
  read -r lrps lp99 lbad < <(run "$lport" "$work/lorikeet.lua")
  read -r nrps np99 nbad < <(run "$nport" "$work/nginx.lua")
  ratio=$(awk -v a="$lrps" -v b="$nrps" 'BEGIN { printf "%.2f", a / b }')
  ratios+=("$ratio")
  printf 'round %d: lorikeet %s req/s p99 %s ms (%s not 2xx); nginx %s req/s p99 %s ms (%s not 2xx); ratio %s\n' \
    "$round" "$lrps" "$lp99" "$lbad" "$nrps" "$np99" "$nbad" "$ratio"
done
printf 'median ratio of lorikeet to nginx: %s\n' "$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n 2p)"
