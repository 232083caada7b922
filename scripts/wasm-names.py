#!/usr/bin/env python3
"""What a WebAssembly build spends its code on, by function name. Needs a wasm with a name
section: link once more with --profiling-funcs (scripts/build-web.sh does so when
TUBULA_WEB_NAMES=1), which names the functions without changing the code.

    scripts/wasm-names.py WASM                 the JSON parsers, the demangler, the 20 biggest
    scripts/wasm-names.py WASM --grep TEXT     every function whose name contains TEXT, with its size

The JSON parser line counts the distinct instantiations of nlohmann's detail::parser and
detail::lexer (one per kind of input the program parses from); the demangler line is what __cxa_demangle brings.
"""
import argparse
import re
import sys


def leb(data, i):
    result = shift = 0
    while True:
        byte = data[i]
        i += 1
        result |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return result, i


def functions(path):
    """[(name, body bytes, imported)] in function index order."""
    data = open(path, "rb").read()
    if data[:4] != b"\0asm":
        sys.exit(f"{path}: not a wasm file")
    imported, bodies, names = 0, [], {}
    i = 8
    while i < len(data):
        section = data[i]
        size, i = leb(data, i + 1)
        end = i + size
        if section == 2:  # imports: functions among them come first in the index space
            count, j = leb(data, i)
            for _ in range(count):
                for _ in range(2):
                    n, j = leb(data, j)
                    j += n
                kind = data[j]
                j += 1
                if kind == 0:
                    imported += 1
                    _, j = leb(data, j)
                elif kind == 1:
                    j += 1
                    flags, j = leb(data, j)
                    _, j = leb(data, j)
                    if flags & 1:
                        _, j = leb(data, j)
                elif kind == 2:
                    flags, j = leb(data, j)
                    _, j = leb(data, j)
                    if flags & 1:
                        _, j = leb(data, j)
                elif kind == 3:
                    j += 2
                elif kind == 4:
                    j += 1
                    _, j = leb(data, j)
        elif section == 10:
            count, j = leb(data, i)
            for _ in range(count):
                body, j = leb(data, j)
                bodies.append(body)
                j += body
        elif section == 0:
            n, j = leb(data, i)
            if data[j:j + n] == b"name":
                j += n
                while j < end:
                    sub = data[j]
                    sub_size, j = leb(data, j + 1)
                    sub_end = j + sub_size
                    if sub == 1:
                        count, k = leb(data, j)
                        for _ in range(count):
                            index, k = leb(data, k)
                            length, k = leb(data, k)
                            names[index] = data[k:k + length].decode("utf-8", "replace")
                            k += length
                    j = sub_end
        i = end
    if not names:
        sys.exit(f"{path}: no function names (link with --profiling-funcs)")
    out = []
    for index in range(imported + len(bodies)):
        is_import = index < imported
        out.append((names.get(index, f"<function {index}>"), 0 if is_import else bodies[index - imported], is_import))
    return out


ADAPTERS = ("input_stream_adapter", "iterator_input_adapter<", "file_input_adapter", "span_input_adapter")


def adapter_in(name):
    """The first input adapter type named in a function's name, with its template arguments."""
    starts = [(name.find("detail::" + a), a) for a in ADAPTERS if "detail::" + a in name]
    if not starts:
        return "?"
    at, kind = min(starts)
    at += len("detail::")
    end = at + len(kind)
    if kind.endswith("<"):
        depth = 1
        while end < len(name) and depth:
            depth += {"<": 1, ">": -1}.get(name[end], 0)
            end += 1
    return re.sub(r"std::__2::", "std::", name[at:end])


def parser_instantiations(entries):
    """{input adapter: (functions, body bytes)} of the JSON library's parser and lexer code, by
    the kind of input it was instantiated for."""
    found = {}
    for name, size, _ in entries:
        if "detail::parser<" not in name and "detail::lexer<" not in name:
            continue
        adapter = adapter_in(name)
        count, total = found.get(adapter, (0, 0))
        found[adapter] = (count + 1, total + size)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("wasm")
    parser.add_argument("--grep")
    args = parser.parse_args()
    entries = functions(args.wasm)
    code = sum(size for _, size, _ in entries)
    if args.grep:
        hits = [(size, name) for name, size, imported in entries if args.grep in name]
        for size, name in sorted(hits, reverse=True):
            print(f"{size:8} {name[:200]}")
        print(f"{sum(s for s, _ in hits):8} in {len(hits)} functions")
        return
    print(f"code: {code} bytes in {len(entries)} functions")
    instantiations = parser_instantiations(entries)
    print(f"JSON parser instantiations: {len(instantiations)}")
    for adapter, (count, size) in sorted(instantiations.items()):
        print(f"  {size:8} bytes in {count:3} functions  {adapter}")
    demangler = [(n, s, imp) for n, s, imp in entries if "itanium_demangle" in n or "__cxa_demangle" in n]
    print(f"demangler: {len(demangler)} functions, {sum(s for _, s, _ in demangler)} bytes"
          + (" (__cxa_demangle imported)" if any(imp for _, _, imp in demangler) else ""))
    print("biggest functions:")
    for name, size, _ in sorted(entries, key=lambda e: -e[1])[:20]:
        print(f"  {size:8} {name[:160]}")


if __name__ == "__main__":
    main()
