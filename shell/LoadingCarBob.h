#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// The loading screen's car bobs gently on the road while the bar fills; it
// is only a picture.
class LoadingCarBob : public engine::Component {
public:
    static void declareFields(engine::FieldTable<LoadingCarBob>& t);

    float height = 6;      // px
    float seconds = 0.4f;  // one way

protected:
    void start() override;
};

}  // namespace tidy
