#pragma once
// The section readers of InitINI, in reading order.

namespace varnex {

struct IniFile;

void readGeneralSection(IniFile& f);
void readSoftwareSection(IniFile& f);
void readHardwareSection(IniFile& f);
void readImageSection(IniFile& f);
void readFaradaySection(IniFile& f);
void readCountingSection(IniFile& f);
void readPhaSection(IniFile& f);
void readPlotSection(IniFile& f);
void readStandardsSection(IniFile& f);
void readSerialSection(IniFile& f);

} // namespace varnex
