#include "people/ButtonSentakuSi.h"

#include "core/SystemManager.h"

namespace game {

void ButtonSentakuSi::OnSentakuPress(int Sentaku) {
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->ChoiceSentakusi = Sentaku;
  // PENDING(TavrinSdk): the large native advertisement is closed and loaded again in its normal
  // place, and the bottom banner shown (CloseBigNative, LoadBigNativeNormal, ShowBannerBottom).
}

}  // namespace game
