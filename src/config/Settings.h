#pragma once
// Settings of the main INI file, one member struct per section; members are
// named exactly as the INI keys (settings.general.KiloVolts).

namespace varnex {

struct Settings {};

} // namespace varnex
