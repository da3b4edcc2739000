#!/usr/bin/env bash
# Each plug-in module given must export PluginMain and nothing else: the host
# reaches a plug-in only through it.
set -u
status=0
for module in "$@"; do
  exported=$(nm -D --defined-only "$module" | awk '$2 !~ /^[wWvVuU]$/ {print $3}' | sort | tr '\n' ' ')
  if [ "$exported" != "PluginMain " ]; then
    echo "$(basename "$module") exports: $exported"
    status=1
  fi
done
[ $status -eq 0 ] && echo "$# modules export only PluginMain"
exit $status
