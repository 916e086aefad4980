/*
 * Creates the three kinds of listener through createAutoreleased, which each class befriends so
 * that it can reach the private constructor.
 */
#include "engine/input/EventListener.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  return createAutoreleased<EventListenerKeyboard>();
}

EventListenerMouse* EventListenerMouse::create() {
  return createAutoreleased<EventListenerMouse>();
}

}  // namespace eng
