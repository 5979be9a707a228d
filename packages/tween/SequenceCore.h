#pragma once
// A timeline of tweens and callbacks played as one tween.
#include <memory>
#include <vector>

#include "packages/tween/TweenCore.h"

namespace packages::tween::detail {

class SequenceCore : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  double duration() const override;

  // Places a child at `at` seconds; false when it cannot join (logged).
  bool Insert(double at, const std::shared_ptr<TweenCore>& child);
  void InsertCallback(double at, std::function<void()> cb);
  void AppendInterval(double seconds);
  double lastStart() const { return lastStart_; }

  void Kill() override;
  void ClearCallbacks() override;

 protected:
  void ApplyLoop(int loop, double t, bool restart) override;
  void RewindValues() override;

 private:
  struct Item {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
    double end() const;
  };
  void MoveTo(double s);

  std::vector<Item> items_;
  double intervalEnd_ = 0;
  double lastStart_ = 0;
  double cursor_ = -1;  // sequence time last shown; -1 before the start
};

}  // namespace packages::tween::detail
