// The sliver mode of the whole-run benchmark (argument --slivers).
#ifndef QEMBRA142_BENCH_PLC_BENCH_SLIVERS_H
#define QEMBRA142_BENCH_PLC_BENCH_SLIVERS_H

namespace qembra_bench {

// Prints the sliver table; the process's exit status.
int sliversmain();

}  // namespace qembra_bench

#endif
