#!/usr/bin/env python3
"""Prints which folder of app/ includes which, and fails when folders depend on each other in a
circle or a folder uses one that README.md's folder table does not allow it to use.

Usage: scripts/folder_deps.py [app folder]   (the repository's app/ unless told)
"""
import os
import re
import sys

# Which folder may include which: README.md's folder table says the same in words. The root
# (the composition root) may use every folder.
ALLOWED = {
    'core': set(),
    'net': {'core', 'records'},
    'records': {'core'},
    'messages': {'core', 'net', 'records', 'ui'},
    'device': {'core'},
    'ui': {'core', 'net', 'records'},
    'controls': {'core', 'ui'},
    'start': {'core', 'net', 'records', 'ui', 'controls'},
    'search': {'core', 'net', 'records', 'device', 'ui', 'controls'},
    'calendar': {'core', 'net', 'records', 'messages', 'device', 'ui', 'controls', 'search'},
    'editing': {'core', 'net', 'records', 'messages', 'device', 'ui', 'controls', 'search'},
    'recordPages': {'core', 'net', 'records', 'messages', 'device', 'ui', 'controls', 'search'},
    'settings': {'core', 'net', 'records', 'device', 'ui', 'controls'},
}
ROOT = '.'
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)


def folder_of(path):
    """The folder of app/ a path lies in, the root as '.'."""
    head = path.split('/', 1)
    return head[0] if len(head) == 2 else ROOT


def include_graph(app):
    """{folder: {included folder: [including file -> included header, ...]}}"""
    headers = set()
    sources = []
    for directory, _, files in os.walk(app):
        for name in files:
            path = os.path.relpath(os.path.join(directory, name), app)
            if name.endswith('.h'):
                headers.add(path)
            if name.endswith(('.h', '.cpp')):
                sources.append(path)
    graph = {}
    for source in sorted(sources):
        with open(os.path.join(app, source), encoding='utf-8') as text:
            for included in INCLUDE.findall(text.read()):
                if included not in headers:
                    continue  # Qt, the platform layer, or a generated file
                here, there = folder_of(source), folder_of(included)
                if here != there:
                    graph.setdefault(here, {}).setdefault(there, []).append(
                        f'{source} -> {included}')
    return graph


def cycles(graph):
    """Every circle of folders, each once, as a list of folders."""
    found = []
    def walk(path):
        for nxt in sorted(graph.get(path[-1], {})):
            if nxt == path[0]:
                if path[0] == min(path):
                    found.append(path + [nxt])
            elif nxt not in path and nxt > path[0]:
                walk(path + [nxt])
    for start in sorted(graph):
        walk([start])
    return found


def main():
    app = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', 'app')
    graph = include_graph(app)
    for folder in sorted(graph):
        print(f'{folder} -> {", ".join(sorted(graph[folder]))}')
    faults = []
    for circle in cycles(graph):
        faults.append('circle: ' + ' -> '.join(circle))
        for here, there in zip(circle, circle[1:]):
            faults += [f'    {edge}' for edge in graph[here][there]]
    for here, uses in sorted(graph.items()):
        if here == ROOT:
            continue
        for there in sorted(uses):
            if there == ROOT or there not in ALLOWED.get(here, set()):
                faults.append(f'{here} may not use {there}:')
                faults += [f'    {edge}' for edge in uses[there]]
    if faults:
        print('\n'.join(faults), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
