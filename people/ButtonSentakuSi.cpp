#include "people/ButtonSentakuSi.h"

#include "core/SystemManager.h"
#include "interface/TavrinSdk.h"

namespace game {

void ButtonSentakuSi::OnSentakuPress(int Sentaku) {
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->ChoiceSentakusi = Sentaku;
  // The large native advertisement goes back to its normal place, and the bottom banner shows.
  if (TavrinSdk* sdk = engine::Required(TavrinSdk::Instance, "TavrinSdk")) {
    sdk->CloseBigNative();
    sdk->LoadBigNativeNormal();
    sdk->ShowBannerBottom();
  }
}

}  // namespace game
