#pragma once
// The order in which the engine calls components, once per frame (Engine::Frame):
//
//  1. Input.BeginFrame: queued input events take effect.
//  2. Start: once, before its first Update, for every enabled component on an active object.
//  3. Update, in creation order.
//  4. Routines waiting for the next frame resume.
//  5. LateUpdate.
//  6. Physics: while the fixed-step accumulator (scaled time) holds a step of fixedDeltaTime:
//     FixedUpdate, the modules' physics step, contact and trigger notices, then routines waiting
//     "after physics" resume. Time scale 0 runs no step.
//  7. Render (modules).
//  8. Routines waiting for the end of the frame resume.
//  9. Deferred destroys, then a pending scene switch.
//
// Outside the frame:
//  - Awake runs once per component, when its object first becomes active in the hierarchy (for a scene,
//    after the whole scene is built; for a copy, inside Instantiate; for a component added at run time
//    to an active object, inside AddComponent). OnEnable follows Awake, and runs again whenever the
//    component becomes enabled on an active object.
//  - OnDisable runs on every change that makes an enabled component inactive (its own flag, its object's,
//    or a parent's), and before OnDestroy.
//  - Destroy is deferred to step 9 of the frame; the object is unusable (compares to nothing) after that.
//    From the request on, nothing of it runs: its routines stop at once, and Start, Update, LateUpdate and
//    FixedUpdate skip it; OnDisable and OnDestroy still run at step 9. A callback that destroys its own
//    object (or a parent) therefore finishes normally, with everything still in place.
//  - A routine started by a component stops when its object is deactivated or destroyed.
//  - Structural changes made while the engine iterates (new components, destroys) take effect at the
//    next fixed point above; a component added during Update gets its Start on the next frame.
