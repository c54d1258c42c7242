#pragma once
// How the search query compares a stored Sample.Kilovolts with the voltage
// asked for: the voltage as the statement writes it (seven significant
// digits), in single precision when the database stores the field as SINGLE,
// so that a stored 15.1 matches a search for 15.1.

namespace varnex {

bool queryVoltageMatches(double stored, bool storedAsSingle, float wanted);

} // namespace varnex
