// transport-solve with the report: the same call, Qt loaded to draw it.
#include <iostream>
#include <string>
#include <vector>

#include "report_writer.h"
#include "transport_cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return cli::RunTransportSolve(args, std::cin, std::cout, std::cerr, cli::QtReportWriter(), cli::QtVariantsBookletWriter());
}
