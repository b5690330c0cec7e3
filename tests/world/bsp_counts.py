#!/usr/bin/env python3
"""Prints the record counts of every BSP level in a ZIP archive, read with zipfile and struct
alone, one level a line: name, version, then the counts of textures, planes, nodes, leaves,
leaf faces, leaf brushes, models, brushes, brush sides, vertices, mesh vertices, faces and
lightmaps, then the cluster count and bytes per cluster of the visibility data (0 0 without).

Usage: bsp_counts.py ARCHIVE.pk3
"""
import struct
import sys
import zipfile

RECORD_SIZES = {1: 72, 2: 16, 3: 36, 4: 48, 5: 4, 6: 4, 7: 40, 8: 12, 9: 8, 10: 44, 11: 4,
                13: 104, 14: 128 * 128 * 3}

with zipfile.ZipFile(sys.argv[1]) as archive:
    for name in archive.namelist():
        if not name.lower().endswith(".bsp"):
            continue
        data = archive.read(name)
        magic, version = struct.unpack_from("<4si", data, 0)
        lumps = [struct.unpack_from("<ii", data, 8 + 8 * i) for i in range(17)]
        counts = [lumps[i][1] // size for i, size in RECORD_SIZES.items()]
        offset, length = lumps[16]
        clusters = struct.unpack_from("<ii", data, offset) if length >= 8 else (0, 0)
        print(name, version, *counts, *clusters)
