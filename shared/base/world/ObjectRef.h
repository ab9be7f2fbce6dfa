// A pointer to a dynamic object that forgets the object when it goes.
//
// A serial is the server's name for an object, not the object: a server
// may delete an object and give its serial to another, or send a serial
// that the client's own mark put on a dying mobile, and the client marks a
// dying mobile's serial itself.  What the client chose (the object a
// missile flies at, the object under the first press of a double click,
// the object of a question the player answers, a trade's boxes) and looks
// at again frames or messages later is held in an ObjectRef: when that
// object is released or destroyed the reference becomes null before its
// memory is used again, and no other object takes its place.  Each object
// links the references on it, so that its going touches those alone.
// Main thread only.
#pragma once

class CDynamicObj;

class ObjectRef {
public:
    explicit ObjectRef(CDynamicObj* object = nullptr);
    ~ObjectRef();
    ObjectRef(const ObjectRef&) = delete;
    ObjectRef& operator=(const ObjectRef&) = delete;

    CDynamicObj* get() const { return object_; }
    void set(CDynamicObj* object);
    explicit operator bool() const { return object_ != nullptr; }

    // Called by an object as it goes (its Release or destructor): every
    // reference on it becomes null.
    static void ObjectGoing(CDynamicObj* object);

private:
    void Attach(CDynamicObj* object);
    void Detach();

    CDynamicObj* object_ = nullptr;
    // The other references on the same object.
    ObjectRef* previousOnObject_ = nullptr;
    ObjectRef* nextOnObject_ = nullptr;
};
