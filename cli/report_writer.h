// The report writer of transport-solve-report: the account drawn with Qt on
// its offscreen platform, whatever display the environment names.
#pragma once

#include "transport_cli.h"

namespace cli {

ReportWriter QtReportWriter();

// The handout and the key of a set of variants, as the account's pages.
VariantsBookletWriter QtVariantsBookletWriter();

}  // namespace cli
