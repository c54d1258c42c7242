#pragma once
// The conditions of the search query on one sample and one element channel,
// in one place: the query applies them while it reads a database, and the
// index applies them to every standard's rows it holds, so that both keep
// exactly the same rows.

#include "rundb/RunDatabase.h"
#include "rundb/SearchCriteria.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace varnex {

// The element channel's texts, in the order the conditions name them.
enum QueryText { kQuerySymbol, kQueryXray, kQueryCrystal };

class QueryConditions {
  public:
    explicit QueryConditions(const SearchCriteria& criteria);

    // Sample.Types, Kilovolts (compared as the database stores it) and Numbers.
    bool sampleMatches(double types, double kilovolts, double numbers, bool kilovoltsSingle) const;
    // Element.Motor and the three texts; textIs(which, wanted) tells whether
    // the stored text equals wanted without regard to letter case (a NULL
    // never does). Texts are asked for only once the motor matches.
    bool
    elementMatches(double motor,
                   const std::function<bool(int which, const std::string& wanted)>& textIs) const;

  private:
    SearchCriteria criteria_;
    std::array<std::string, 3> texts_; // trimmed, as the statement holds them
};

// The rows query(criteria) returns, picked out of every standard's rows of
// the same database, in the same order.
std::vector<RunQueryRow> queryRowsOf(const StandardRows& standards, const SearchCriteria& criteria);

} // namespace varnex
