#pragma once
#include <string>

#include "engine/Analytics.h"
#include "engine/Component.h"

namespace lampfall {

// A thin wrapper over the analytics sink, published as Managers::Anal(). Each operation is one
// forward; nothing in the game calls them, so nothing is recorded unless a caller is added.
class AnalyticsManager : public engine::ComponentOf<AnalyticsManager> {
  public:
    using Gender = engine::Analytics::Gender;

    void SendScoreAnalytic();
    void SendUserAgeAnalytic(int birthYear);
    void SendGenderAnalytic(Gender gender);
    void SendUserIDAnalytic(std::string id);
    void SendTransactionAnalytic(std::string productId, double amount, std::string currency,
                                 std::string receiptPurchaseData, std::string signature);
};

} // namespace lampfall
