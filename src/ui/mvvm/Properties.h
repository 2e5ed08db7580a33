#pragma once

#include <string>
#include <utility>

#include "base/reactive/Property.h"
#include "engine/render/Picture.h"

// The values that a view model shows. The first write always notifies, and later ones only when they change something.

namespace vallowyn {

// Until it is given a text it counts as absent, so a binding leaves what the template shows.
using StringProperty = ViewProperty<std::string>;
using BoolProperty = ViewProperty<bool>;
using IntProperty = ViewProperty<int>;
using FloatProperty = ViewProperty<float>;
using DoubleProperty = ViewProperty<double>;
using TextureProperty = ViewProperty<PicturePtr>;

template <class First, class Second>
using TupleProperty = ViewProperty<std::pair<First, Second>>;

} // namespace vallowyn
