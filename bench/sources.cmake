# Benchmark programs, one executable per file (absolute paths).
