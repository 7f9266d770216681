/*
 * Passes a player's birth year, gender and id, and the details of a purchase, to the analytics
 * sink of the world this component belongs to, holding no state of its own.
 */
#include "engine/World.h"
#include "game/ads/AnalyticsManager.h"

#include <utility>

namespace lampfall {

// Does nothing, so no score reaches the sink however often this is called.
void AnalyticsManager::SendScoreAnalytic() {}

void AnalyticsManager::SendUserAgeAnalytic(int birthYear) {
    world().analytics().SetUserBirthYear(birthYear);
}

void AnalyticsManager::SendGenderAnalytic(Gender gender) {
    world().analytics().SetUserGender(gender);
}

void AnalyticsManager::SendUserIDAnalytic(std::string id) {
    world().analytics().SetUserId(id);
}

void AnalyticsManager::SendTransactionAnalytic(std::string productId, double amount, std::string currency,
                                               std::string receiptPurchaseData, std::string signature) {
    // The strings arrived by value, so moving them into the record spares a second copy.
    world().analytics().LogTransaction({.productId = std::move(productId),
                                       .amount = amount,
                                       .currency = std::move(currency),
                                       .receipt = std::move(receiptPurchaseData),
                                       .signature = std::move(signature)});
}

} // namespace lampfall
