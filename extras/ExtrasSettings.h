// Settings of the About box and the start-up screen.
#pragma once

// The maker's web site, opened by the link of the About box.
constexpr char MAKER_WEB_ADDRESS[] = "https://www.varnholtsoft.com/";
