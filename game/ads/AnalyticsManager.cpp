#include "game/ads/AnalyticsManager.h"

#include <utility>

namespace lampfall {

void AnalyticsManager::SendScoreAnalytic() {}

void AnalyticsManager::SendUserAgeAnalytic(int birthYear) {
    engine::Analytics::SetUserBirthYear(birthYear);
}

void AnalyticsManager::SendGenderAnalytic(Gender gender) {
    engine::Analytics::SetUserGender(gender);
}

void AnalyticsManager::SendUserIDAnalytic(std::string id) {
    engine::Analytics::SetUserId(id);
}

void AnalyticsManager::SendTransactionAnalytic(std::string productId, double amount, std::string currency,
                                               std::string receiptPurchaseData, std::string signature) {
    engine::Analytics::LogTransaction({.productId = std::move(productId),
                                       .amount = amount,
                                       .currency = std::move(currency),
                                       .receipt = std::move(receiptPurchaseData),
                                       .signature = std::move(signature)});
}

} // namespace lampfall
