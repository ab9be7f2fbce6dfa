/*
 * Keeps each dynamic object's references in a doubly linked list headed by its refs_: Attach
 * pushes at the head, Detach unlinks, and ObjectGoing empties the list.
 */
#include "world/ObjectRef.h"

#include "world/Obj.h"

ObjectRef::ObjectRef(CDynamicObj* object) {
    Attach(object);
}

ObjectRef::~ObjectRef() {
    Detach();
}

void ObjectRef::set(CDynamicObj* object) {
    // Setting the same object again returns at once rather than detaching and attaching it again.
    if (object == object_) return;
    Detach();
    Attach(object);
}

void ObjectRef::Attach(CDynamicObj* object) {
    object_ = object;
    if (!object) return;
    previousOnObject_ = nullptr;
    nextOnObject_ = object->refs_;
    if (nextOnObject_) nextOnObject_->previousOnObject_ = this;
    object->refs_ = this;
}

void ObjectRef::Detach() {
    if (!object_) return;
    if (previousOnObject_)
        previousOnObject_->nextOnObject_ = nextOnObject_;
    else
        object_->refs_ = nextOnObject_;
    if (nextOnObject_) nextOnObject_->previousOnObject_ = previousOnObject_;
    previousOnObject_ = nextOnObject_ = nullptr;
    object_ = nullptr;
}

// Each Detach moves refs_ on to the next reference, so the loop ends once none is left.
void ObjectRef::ObjectGoing(CDynamicObj* object) {
    while (ObjectRef* ref = object->refs_) ref->Detach();
}
